#include "framework/list_batch.h"

#include <commctrl.h>

namespace cw {
namespace {

// The innermost scope that lives; the window procedure finds them from it.
// Windows of one thread only, as every window of the program.
CSkippedNotices* g_innermost = nullptr;

}  // namespace

CSkippedNotices::CSkippedNotices(const CListView& list, UINT code)
    : list_(list.Handle()), parent_(GetParent(list.Handle())), code_(code), outer_(g_innermost) {
  if (parent_ == nullptr) return;
  // Without the replacement the notices take their usual way: slower, no different.
  parentProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CSkippedNotices::ParentProc)));
  g_innermost = this;
}

CSkippedNotices::~CSkippedNotices() {
  if (parentProc_ != nullptr) SetWindowLongPtrA(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(parentProc_));
  g_innermost = outer_;
}

LRESULT CALLBACK CSkippedNotices::ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The innermost scope on this parent replaced the procedure last: its
  // own notices end here, the rest go on to the procedure it replaced.
  const CSkippedNotices* scope = g_innermost;
  while (scope != nullptr && (scope->parent_ != hwnd || scope->parentProc_ == nullptr)) scope = scope->outer_;
  if (scope == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);  // cannot happen: the scope restores
  if (message == WM_NOTIFY) {
    const NMHDR& notice = *reinterpret_cast<const NMHDR*>(lParam);
    if (notice.hwndFrom == scope->list_ && notice.code == scope->code_) return 0;
  }
  return CallWindowProcA(scope->parentProc_, hwnd, message, wParam, lParam);
}

}  // namespace cw
