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
  // An outer scope on the same parent has replaced its procedure already:
  // replacing it again would make ParentProc its own next procedure.
  for (const CSkippedNotices* scope = outer_; scope != nullptr; scope = scope->outer_) {
    if (scope->parent_ == parent_ && scope->parentProc_ != nullptr) {
      g_innermost = this;
      return;
    }
  }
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
  // Every scope on this parent, from the innermost out, may skip the notice;
  // the outermost one, which replaced the procedure, passes the rest on.
  const NMHDR* notice = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam) : nullptr;
  for (const CSkippedNotices* scope = g_innermost; scope != nullptr; scope = scope->outer_) {
    if (scope->parent_ != hwnd) continue;
    if (notice != nullptr && notice->hwndFrom == scope->list_ && notice->code == scope->code_) return 0;
    if (scope->parentProc_ != nullptr) return CallWindowProcA(scope->parentProc_, hwnd, message, wParam, lParam);
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);  // cannot happen: the scope restores
}

}  // namespace cw
