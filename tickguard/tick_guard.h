#pragma once
// The ticks of the list are the operator's afternoon of sorting cards, and
// nothing is in the log until the update writes them: whatever would empty
// the list (a new search, closing the window, another log) asks first.
#include <windows.h>

#include <vector>

#include "framework/list_view.h"

namespace cw {

// The number of ticked rows.
int CountTickedRows(const CListView& list);
// Whether each row is ticked, indexed by the row.
std::vector<bool> TicksOfRows(const CListView& list);

// Asks, when any row is ticked, whether the ticks may go, No being the
// default answer; true when the caller may go on (nothing ticked, or Yes).
// Never for the end of the Windows session, which must not be held up.
bool ConfirmDiscardTicks(HWND owner, const CListView& list);

}  // namespace cw
