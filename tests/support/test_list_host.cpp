/*
 * Builds a report-style list view in a popup window created without WS_VISIBLE and reads it back
 * as plain strings. Rows, ticks and selection live in the control itself, so Rows and Column
 * return what the list operations left there.
 */
#include "test_list_host.h"

#include <commctrl.h>

#include "qsllist/row_text.h"

namespace cwtest {
namespace {
constexpr DWORD kListExtendedStyle =
    LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT;
constexpr int kColumnWidth = 60;
}  // namespace

TestListHost::TestListHost(const std::vector<int>& columnWidths) {
  // The window class has to be registered before CreateWindowExA can find it.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  HWND hwnd = CreateWindowExA(0, WC_LISTVIEWA, "", WS_POPUP | LVS_REPORT, 0, 0, 800, 400, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  list_.Attach(hwnd);
  list_.SetExtendedStyle(kListExtendedStyle);
  for (int i = 0; i < cw::kColumnCount; ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_SUBITEM | LVCF_WIDTH | LVCF_FMT;
    column.pszText = const_cast<char*>(cw::kColumnHeaders[i]);
    column.iSubItem = i;
    // Widths {80, 0} give column 0 a width of 80, column 1 a width of 0 and the others
    // kColumnWidth.
    column.cx = static_cast<std::size_t>(i) < columnWidths.size() ? columnWidths[static_cast<std::size_t>(i)] : kColumnWidth;
    list_.InsertColumn(i, column);
  }
}

TestListHost::~TestListHost() { DestroyWindow(list_.Handle()); }

std::vector<std::vector<std::string>> TestListHost::Rows() const {
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < list_.GetItemCount(); ++row) {
    std::vector<std::string> texts;
    for (int column = 0; column < 12; ++column) texts.push_back(list_.GetItemText(row, column));
    rows.push_back(texts);
  }
  return rows;
}

std::vector<std::string> TestListHost::Column(int column) const {
  std::vector<std::string> texts;
  for (int row = 0; row < list_.GetItemCount(); ++row) texts.push_back(list_.GetItemText(row, column));
  return texts;
}

// Appends below the last row. The item has to exist before its other columns can take text;
// columns beyond texts stay empty.
void TestListHost::AddRow(const std::vector<std::string>& texts, bool ticked) {
  const int row = list_.GetItemCount();
  list_.InsertItem(row, texts.empty() ? "" : texts[0].c_str());
  for (std::size_t column = 1; column < texts.size(); ++column) {
    list_.SetItemText(row, static_cast<int>(column), texts[column].c_str());
  }
  list_.SetCheck(row, ticked);
}

void TestListHost::Select(int row, bool selected) {
  // The mask limits the change to the selected bit, so focus and the tick keep their state.
  list_.SetItemState(row, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

}  // namespace cwtest
