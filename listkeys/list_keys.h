#pragma once
// Keys of the main list for working through many rows at once:
//   Ctrl+A  selects every row;
//   Space   with several rows selected ticks or clears all of them, each
//           taking the new state of the focused row (the list control itself
//           would toggle the focused row alone, or each row on its own);
//   Ctrl+C  copies the selected rows, or all rows when none is selected, as
//           tab-separated text (see copy_text.h).
// And reached by Tab with no row selected, the list shows where the keys
// will act: the first row gets the focus rectangle.
// The list is subclassed: in a dialog these keys reach the focused control
// as they are, so the list's own window procedure is where to take them.
#include <windows.h>

#include <vector>

#include "framework/list_view.h"

namespace cw {

class CListKeys {
 public:
  CListKeys() = default;
  ~CListKeys();
  CListKeys(const CListKeys&) = delete;
  CListKeys& operator=(const CListKeys&) = delete;

  // Starts taking the keys of the list; the list's end stops it.
  void Attach(CListView& list);
  // The list's window, or nullptr when not attached.
  HWND Handle() const { return list_ != nullptr ? list_->Handle() : nullptr; }

  // While it lives, the list's messages go straight to the list, and its
  // keys are the list's own: a search sends the list tens of thousands of
  // messages (every row's texts), none of them a key, and each would pass
  // through here. Only for work that reads no input.
  class CPaused {
   public:
    explicit CPaused(CListKeys& keys) : keys_(keys), list_(keys.list_) { keys_.Detach(); }
    ~CPaused() {
      if (list_ != nullptr) keys_.Attach(*list_);
    }
    CPaused(const CPaused&) = delete;
    CPaused& operator=(const CPaused&) = delete;

   private:
    CListKeys& keys_;
    CListView* list_;
  };

 private:
  static LRESULT CALLBACK ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Process(UINT message, WPARAM wParam, LPARAM lParam);
  // True when the key was taken here.
  bool OnKeyDown(WPARAM key);
  void Detach();

  CListView* list_ = nullptr;
  WNDPROC listProc_ = nullptr;
  // The character that a key taken here makes follows it; the list must not see it.
  bool dropNextChar_ = false;
};

// The list taking the focus: with rows, none selected and none focused,
// the first row is given the focus (not the selection).
void FocusFirstRowIfNone(CListView& list);
// Ctrl+A.
void SelectAllRows(CListView& list);
// Space over several selected rows.
void TickSelectedRows(CListView& list);
// Ticks (or clears) every selected row.
void CheckSelectedRows(CListView& list, bool ticked);
// The rows Ctrl+C copies: the selected ones, or all when none is, in list order.
std::vector<int> RowsToCopy(const CListView& list);
// Ctrl+C: the rows' text onto the clipboard; false when it could not be put there.
bool CopyRows(const CListView& list, HWND owner);

}  // namespace cw
