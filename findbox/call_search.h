#pragma once
// Finding a row by the call sign the operator types: the byte rule of the
// match, the walk over the list in its current order, and the status texts.
#include <string>

#include "framework/list_view.h"
#include "halfwidth/full_width.h"

namespace cw {

// Whether call begins with typed. ASCII letters compare without regard to
// case, and a full-width letter, digit or "/" as its half-width form; every
// other character compares exactly, and the second byte of a double-byte
// character is never folded on its own (it may fall in the letter range).
bool CallStartsWith(const char* call, const char* typed);

// The form in which calls compare: folded writes call into folded (room for
// the call and its NUL) as CallStartsWith folds it, so that two calls are
// equal under the match exactly when their folded forms are equal bytes, and
// one begins with the other exactly when its folded form does.
void FoldCall(const char* call, char* folded);

// The outcome of a walk: the row to show, or -1 when no row matches.
struct CallMatch {
  int row = -1;
  bool allTicked = false;  // every matching row is ticked already; row is the first of them
};

// Walks the rows from firstRow to the bottom, then from the top, and returns
// the first matching row that is not ticked, else the first matching one.
CallMatch FindCall(const CListView& list, const char* typed, int firstRow = 0);

// Makes row the only selected row, with the focus, scrolled into view; -1
// clears the selection.
void SelectOnlyRow(CListView& list, int row);

// The number of ticked rows.
int CountTickedRows(const CListView& list);

// The status line after Enter ticked a row.
std::string TickedStatusText(const std::string& call, int tickedRows);

}  // namespace cw
