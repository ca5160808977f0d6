#pragma once
// Thin wrapper over a report-view list control: one line per ListView_ macro.
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace cw {

class CListView {
 public:
  CListView() = default;
  explicit CListView(HWND hwnd) : hwnd_(hwnd) {}
  void Attach(HWND hwnd) { hwnd_ = hwnd; }
  HWND Handle() const { return hwnd_; }
  bool IsAttached() const { return hwnd_ != nullptr; }

  void SetExtendedStyle(DWORD style) { ListView_SetExtendedListViewStyle(hwnd_, style); }
  DWORD GetExtendedStyle() const { return ListView_GetExtendedListViewStyle(hwnd_); }
  int InsertColumn(int index, const LVCOLUMNA& column) {
    return static_cast<int>(SendMessageA(hwnd_, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column)));
  }
  int GetColumnWidth(int column) const { return ListView_GetColumnWidth(hwnd_, column); }
  bool SetColumnWidth(int column, int width) { return ListView_SetColumnWidth(hwnd_, column, width) != FALSE; }
  // The column indices in display order, left to right (the operator drags headers).
  bool GetColumnOrder(int count, int* order) const { return ListView_GetColumnOrderArray(hwnd_, count, order) != FALSE; }
  bool SetColumnOrder(int count, int* order) { return ListView_SetColumnOrderArray(hwnd_, count, order) != FALSE; }

  int GetItemCount() const { return ListView_GetItemCount(hwnd_); }
  bool DeleteAllItems() { return ListView_DeleteAllItems(hwnd_) != FALSE; }
  bool DeleteItem(int item) { return ListView_DeleteItem(hwnd_, item) != FALSE; }

  // Appends a row with its column-0 text and user data only (clear tick box); returns its index.
  int InsertItem(int item, const char* text, LPARAM data = 0) {
    LVITEMA row{};
    row.mask = LVIF_TEXT | LVIF_PARAM;
    row.iItem = item;
    row.pszText = const_cast<char*>(text);
    row.lParam = data;
    return static_cast<int>(SendMessageA(hwnd_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row)));
  }
  bool SetItemText(int item, int subItem, const char* text) {
    LVITEMA cell{};
    cell.iSubItem = subItem;
    cell.pszText = const_cast<char*>(text);
    return SendMessageA(hwnd_, LVM_SETITEMTEXTA, item, reinterpret_cast<LPARAM>(&cell)) != FALSE;
  }
  // Copies the cell's text into buffer (always NUL-terminated); returns its length.
  int GetItemText(int item, int subItem, char* buffer, int size) const {
    LVITEMA cell{};
    cell.iSubItem = subItem;
    cell.pszText = buffer;
    cell.cchTextMax = size;
    if (size > 0) buffer[0] = '\0';
    return static_cast<int>(SendMessageA(hwnd_, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&cell)));
  }
  std::string GetItemText(int item, int subItem) const {
    char buffer[kMaxCellText];
    GetItemText(item, subItem, buffer, kMaxCellText);
    return buffer;
  }

  bool GetCheck(int item) const { return ListView_GetCheckState(hwnd_, item) != FALSE; }
  void SetCheck(int item, bool checked) { ListView_SetCheckState(hwnd_, item, checked ? TRUE : FALSE); }
  UINT GetItemState(int item, UINT mask) const { return ListView_GetItemState(hwnd_, item, mask); }
  void SetItemState(int item, UINT state, UINT mask) { ListView_SetItemState(hwnd_, item, state, mask); }
  int GetNextItem(int start, UINT flags) const { return ListView_GetNextItem(hwnd_, start, flags); }
  int GetSelectedCount() const { return static_cast<int>(ListView_GetSelectedCount(hwnd_)); }
  void EnsureVisible(int item) { ListView_EnsureVisible(hwnd_, item, FALSE); }

  bool SetItemData(int item, LPARAM data) {
    LVITEMA row{};
    row.mask = LVIF_PARAM;
    row.iItem = item;
    row.lParam = data;
    return SendMessageA(hwnd_, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&row)) != FALSE;
  }
  // The row's user data; 0 for a row that is not there.
  LPARAM GetItemData(int item) const {
    LVITEMA row{};
    row.mask = LVIF_PARAM;
    row.iItem = item;
    return SendMessageA(hwnd_, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&row)) != FALSE ? row.lParam : 0;
  }
  bool SortItems(PFNLVCOMPARE compare, LPARAM extra) { return ListView_SortItems(hwnd_, compare, extra) != FALSE; }

  void SetRedraw(bool on) { SendMessageA(hwnd_, WM_SETREDRAW, on ? TRUE : FALSE, 0); }
  void Invalidate() { InvalidateRect(hwnd_, nullptr, TRUE); }

  // Cell texts are at most this long (the list's own limit for reading back).
  static constexpr int kMaxCellText = 1024;

 private:
  HWND hwnd_ = nullptr;
};

}  // namespace cw
