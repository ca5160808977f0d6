#include "listkeys/list_keys.h"

#include <algorithm>

#include "framework/message_box.h"
#include "framework/thread_key_hook.h"
#include "listkeys/clipboard.h"
#include "listkeys/copy_text.h"

namespace cw {
namespace {

// The attached objects, found by their list's window. Every message of the
// list passes here, so the lookup stays in this process's own memory (a
// window property would cost a call into the window system each time).
std::vector<CListKeys*> g_attached;

CListKeys* AttachedTo(HWND list) {
  for (CListKeys* keys : g_attached) {
    if (keys->Handle() == list) return keys;
  }
  return nullptr;
}

bool NoModifier() { return GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0; }

// The least number of selected rows for which Space ticks them all.
constexpr int kManyRows = 2;

}  // namespace

CListKeys::~CListKeys() { Detach(); }

void CListKeys::Attach(CListView& list) {
  Detach();
  list_ = &list;
  g_attached.push_back(this);
  // Subclassed in the list's own (Unicode) form: an ANSI procedure would make
  // every message of the list, the search's thousands of row inserts among
  // them, pass through a conversion between the two forms on its way on.
  listProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CListKeys::ListProc)));
}

void CListKeys::Detach() {
  if (list_ == nullptr) return;
  const HWND hwnd = list_->Handle();
  if (IsWindow(hwnd)) SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listProc_));
  g_attached.erase(std::find(g_attached.begin(), g_attached.end(), this));
  list_ = nullptr;
}

LRESULT CALLBACK CListKeys::ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CListKeys* self = AttachedTo(hwnd);
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    const WNDPROC listProc = self->listProc_;
    self->Detach();
    return CallWindowProcW(listProc, hwnd, message, wParam, lParam);
  }
  try {
    return self->Process(message, wParam, lParam);
  } catch (...) {
    // Nothing may unwind into the system's code: the key did nothing (a copy
    // that found no memory), and the operator hears why.
    ReportCaughtException(GetAncestor(hwnd, GA_ROOT));
    return 0;
  }
}

LRESULT CListKeys::Process(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND hwnd = list_->Handle();
  if (message == WM_KEYDOWN) {
    dropNextChar_ = OnKeyDown(wParam);
    if (dropNextChar_) return 0;
  } else if (message == WM_CHAR && dropNextChar_) {
    dropNextChar_ = false;
    return 0;
  } else if (message == WM_SETFOCUS) {
    const LRESULT result = CallWindowProcW(listProc_, hwnd, message, wParam, lParam);
    FocusFirstRowIfNone(*list_);
    return result;
  }
  return CallWindowProcW(listProc_, hwnd, message, wParam, lParam);
}

bool CListKeys::OnKeyDown(WPARAM key) {
  if (key == 'A' && ControlOnly()) {
    SelectAllRows(*list_);
    return true;
  }
  if (key == 'C' && ControlOnly()) {
    CopyRows(*list_, GetParent(list_->Handle()));
    return true;
  }
  if (key == VK_SPACE && NoModifier() && list_->GetSelectedCount() >= kManyRows) {
    TickSelectedRows(*list_);
    return true;
  }
  return false;
}

void FocusFirstRowIfNone(CListView& list) {
  if (list.GetItemCount() == 0 || list.GetSelectedCount() > 0 || list.GetNextItem(-1, LVNI_FOCUSED) != -1) return;
  list.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
}

void SelectAllRows(CListView& list) { list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED); }

void TickSelectedRows(CListView& list) {
  const int focused = list.GetNextItem(-1, LVNI_FOCUSED);
  const int first = list.GetNextItem(-1, LVNI_SELECTED);
  if (first == -1) return;
  // The focused row leads when it is one of them, else the first of them.
  const bool focusedSelected = focused != -1 && (list.GetItemState(focused, LVIS_SELECTED) & LVIS_SELECTED);
  CheckSelectedRows(list, !list.GetCheck(focusedSelected ? focused : first));
}

void CheckSelectedRows(CListView& list, bool ticked) {
  for (int row = list.GetNextItem(-1, LVNI_SELECTED); row != -1; row = list.GetNextItem(row, LVNI_SELECTED)) {
    list.SetCheck(row, ticked);
  }
}

std::vector<int> RowsToCopy(const CListView& list) {
  std::vector<int> rows;
  for (int row = list.GetNextItem(-1, LVNI_SELECTED); row != -1; row = list.GetNextItem(row, LVNI_SELECTED)) {
    rows.push_back(row);
  }
  if (!rows.empty()) return rows;
  const int count = list.GetItemCount();
  for (int row = 0; row < count; ++row) rows.push_back(row);
  return rows;
}

bool CopyRows(const CListView& list, HWND owner) {
  std::vector<RowCells> cells;
  for (int row : RowsToCopy(list)) {
    RowCells texts;
    for (int column = 0; column < kColumnCount; ++column) {
      texts[static_cast<std::size_t>(column)] = list.GetItemText(row, column);
    }
    cells.push_back(texts);
  }
  return PutTextOnClipboard(owner, TabSeparatedText(cells));
}

}  // namespace cw
