#pragma once
// Finding a row by the call sign the operator types: the walk over the list
// in its current order (by the match of callfold/), the open contacts of one
// station, and the status texts.
#include <string>
#include <vector>

#include "callfold/call_fold.h"
#include "framework/list_view.h"
#include "halfwidth/full_width.h"

namespace cw {

// What the operator typed, with the station it names (FoldStationCall).
class CTypedCall {
 public:
  explicit CTypedCall(const std::string& typed);
  const char* Text() const { return typed_.c_str(); }
  // Whether a row's call is found by the text as it is typed: the call
  // begins with it, or both name the same station (JF1MOG/P finds JF1MOG).
  bool Finds(const char* call) const;
  // Whether the text is a row's whole call: both name the same station.
  bool IsWholeCall(const char* call) const;

 private:
  std::string typed_;
  std::string station_;
  // Whether the text names its station with more than the station: a suffix
  // or a space. Without one, a call of the same station begins with the text.
  bool beyondStation_;
  mutable std::vector<char> folded_;  // room for folding a row's call
};

// The outcome of a walk: the row to show, or -1 when no row matches.
struct CallMatch {
  int row = -1;
  bool allTicked = false;  // every matching row is ticked already; row is the first of them
};

// What one walk over the rows finds for a typed text.
struct CallSearch {
  // From firstRow to the bottom, then from the top: the first matching row
  // that is not ticked, else the first matching one.
  CallMatch match;
  // The rows not ticked whose whole call the text is, top to bottom: the
  // station's open contacts, among which its card must be.
  std::vector<int> openContacts;
};

// Reads each row's call once: every message to the list passes through the
// list's key handler, and a search as you type must keep up with the keys.
CallSearch SearchCalls(const CListView& list, const CTypedCall& typed, int firstRow = 0);

// Makes row the only selected row, with the focus, scrolled so that a few
// rows show around it; -1 clears the selection.
void SelectOnlyRow(CListView& list, int row);

// The status line after Enter ticked row: its call, No, date and band, and
// how many rows are ticked. What the status line says of a tick is composed
// here alone, so that more can be said of it in one place.
std::string TickedStatusText(const CListView& list, int row, int tickedRows);

// The line under the find box's edit box before Enter: the No, date, time and
// band of row, the contact Enter will tick.
std::string NextTickText(const CListView& list, int row);

}  // namespace cw
