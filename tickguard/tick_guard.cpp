#include "tickguard/tick_guard.h"

#include "framework/message_box.h"
#include "res/messages.h"

namespace cw {

namespace {

// A row's check box is the index of its state image: 1 clear, 2 ticked.
constexpr int kStateImageShift = 12;
constexpr LRESULT kTickedImage = 2;

// Calls visit(row, ticked) for every row, top to bottom. Asked of the list
// control's own procedure: the ticks read no input, and through the subclass
// that takes the list's keys each of thousands of messages would cost about
// twice as much (after every Enter of the find box, say, and as the award
// window shows its standing).
template <typename Visit>
void VisitTicks(const CListView& list, Visit&& visit) {
  const HWND hwnd = list.Handle();
  const auto ownProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
  const int rows = list.GetItemCount();
  for (int row = 0; row < rows; ++row) {
    const LRESULT state = ownProc != nullptr
                              ? CallWindowProcW(ownProc, hwnd, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK)
                              : SendMessageW(hwnd, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK);
    visit(row, (state >> kStateImageShift) == kTickedImage);
  }
}

}  // namespace

int CountTickedRows(const CListView& list) {
  int ticked = 0;
  VisitTicks(list, [&ticked](int, bool isTicked) { ticked += isTicked ? 1 : 0; });
  return ticked;
}

std::vector<bool> TicksOfRows(const CListView& list) {
  std::vector<bool> ticks(static_cast<std::size_t>(list.GetItemCount()));
  VisitTicks(list, [&ticks](int row, bool isTicked) { ticks[static_cast<std::size_t>(row)] = isTicked; });
  return ticks;
}

bool ConfirmDiscardTicks(HWND owner, const CListView& list) {
  const int ticked = CountTickedRows(list);
  if (ticked == 0) return true;
  return AskYesNoWithCount(owner, msg::kDiscardTicksAskPattern, ticked, kNoByDefault) == IDYES;
}

}  // namespace cw
