#include "findbox/call_search.h"

#include <cstdio>

#include "callfold/call_fold.h"
#include "qsllist/row_text.h"
#include "res/messages.h"

namespace cw {
namespace {

bool CallMatches(const CListView& list, int row, const char* typed, char* call) {
  list.GetItemText(row, kColCall, call, CListView::kMaxCellText);
  return CallStartsWith(call, typed);
}

}  // namespace

CallMatch FindCall(const CListView& list, const char* typed, int firstRow) {
  CallMatch match;
  const int rows = list.GetItemCount();
  if (rows == 0) return match;
  if (firstRow < 0 || firstRow >= rows) firstRow = 0;
  char call[CListView::kMaxCellText];
  for (int step = 0; step < rows; ++step) {
    const int row = (firstRow + step) % rows;
    if (!CallMatches(list, row, typed, call)) continue;
    if (!list.GetCheck(row)) return CallMatch{row, false};
    if (match.row == -1) match = CallMatch{row, true};
  }
  return match;
}

void SelectOnlyRow(CListView& list, int row) {
  constexpr UINT kBoth = LVIS_SELECTED | LVIS_FOCUSED;
  // Only the rows that hold a state lose it: clearing all 5000 would cost more than the walk.
  for (int selected = list.GetNextItem(-1, LVNI_SELECTED); selected != -1;
       selected = list.GetNextItem(selected, LVNI_SELECTED)) {
    if (selected != row) list.SetItemState(selected, 0, kBoth);
  }
  const int focused = list.GetNextItem(-1, LVNI_FOCUSED);
  if (focused != -1 && focused != row) list.SetItemState(focused, 0, LVIS_FOCUSED);
  if (row < 0) return;
  list.SetItemState(row, kBoth, kBoth);
  list.EnsureVisible(row);
}

int CountTickedRows(const CListView& list) {
  int ticked = 0;
  const int rows = list.GetItemCount();
  for (int row = 0; row < rows; ++row) ticked += list.GetCheck(row) ? 1 : 0;
  return ticked;
}

std::string TickedStatusText(const std::string& call, int tickedRows) {
  char text[CListView::kMaxCellText + 64];
  std::snprintf(text, sizeof text, msg::kCallTickedPattern, call.c_str(), tickedRows);
  return text;
}

}  // namespace cw
