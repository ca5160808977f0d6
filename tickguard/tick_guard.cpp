#include "tickguard/tick_guard.h"

#include "framework/message_box.h"
#include "res/messages.h"

namespace cw {

int CountTickedRows(const CListView& list) {
  int ticked = 0;
  const int rows = list.GetItemCount();
  for (int row = 0; row < rows; ++row) ticked += list.GetCheck(row) ? 1 : 0;
  return ticked;
}

bool ConfirmDiscardTicks(HWND owner, const CListView& list) {
  const int ticked = CountTickedRows(list);
  if (ticked == 0) return true;
  return AskYesNoWithCount(owner, msg::kDiscardTicksAskPattern, ticked, kNoByDefault) == IDYES;
}

}  // namespace cw
