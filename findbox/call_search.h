#pragma once
// Finding a row by the call sign the operator types: the walk over the list
// in its current order (by the match of callfold/), and the status texts.
#include <string>

#include "callfold/call_fold.h"
#include "framework/list_view.h"
#include "halfwidth/full_width.h"

namespace cw {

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
