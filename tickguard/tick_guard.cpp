#include "tickguard/tick_guard.h"

#include "framework/message_box.h"
#include "res/messages.h"

namespace cw {

namespace {

// A row's check box is the index of its state image: 1 clear, 2 ticked.
constexpr int kStateImageShift = 12;
constexpr LRESULT kTickedImage = 2;

}  // namespace

int CountTickedRows(const CListView& list) {
  // Asked of the list control's own procedure: the count reads no input, and
  // through the subclass that takes the list's keys each of thousands of
  // messages would cost about twice as much (after every Enter of the find
  // box, say).
  const HWND hwnd = list.Handle();
  const auto ownProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
  if (ownProc == nullptr) return 0;
  const int rows = list.GetItemCount();
  int ticked = 0;
  for (int row = 0; row < rows; ++row) {
    const LRESULT state = CallWindowProcW(ownProc, hwnd, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK);
    ticked += (state >> kStateImageShift) == kTickedImage ? 1 : 0;
  }
  return ticked;
}

bool ConfirmDiscardTicks(HWND owner, const CListView& list) {
  const int ticked = CountTickedRows(list);
  if (ticked == 0) return true;
  return AskYesNoWithCount(owner, msg::kDiscardTicksAskPattern, ticked, kNoByDefault) == IDYES;
}

}  // namespace cw
