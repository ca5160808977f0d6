#pragma once
// Scopes for changing many rows of a list at once.
#include <windows.h>

#include "framework/list_view.h"

namespace cw {

// Keeps the list from repainting while rows change; one repaint at the end.
class CRedrawPause {
 public:
  explicit CRedrawPause(CListView& list) : list_(list) { list_.SetRedraw(false); }
  ~CRedrawPause() {
    list_.SetRedraw(true);
    list_.Invalidate();
  }
  CRedrawPause(const CRedrawPause&) = delete;
  CRedrawPause& operator=(const CRedrawPause&) = delete;

 private:
  CListView& list_;
};

// While it lives, the list's notices of one kind (LVN_INSERTITEM, say) end
// at its parent's window, answered 0, instead of passing through the dialog
// manager to a dialog procedure that has nothing to do with them: at some
// thousands of rows a batch, each notice's way through the dialog manager
// costs more than the row's own work leaves room for. Only a notice whose
// answer the list does not read may be skipped this way. The parent's window
// procedure is replaced for the scope's life (not with SetWindowSubclass,
// which under Wine asks the server for its window property at every message);
// scopes nest, on one parent or on several: on one parent only the outermost
// replaces the procedure, and a notice that no scope on it skips goes on to
// the procedure that scope replaced.
class CSkippedNotices {
 public:
  CSkippedNotices(const CListView& list, UINT code);
  ~CSkippedNotices();
  CSkippedNotices(const CSkippedNotices&) = delete;
  CSkippedNotices& operator=(const CSkippedNotices&) = delete;

 private:
  static LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND list_;
  HWND parent_;
  UINT code_;
  WNDPROC parentProc_ = nullptr;  // the procedure replaced: the outermost scope on the parent only
  CSkippedNotices* outer_ = nullptr;  // the scope that was innermost before this one
};

}  // namespace cw
