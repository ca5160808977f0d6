#pragma once
// The list's context menu: the row actions, select all and copy, sorting by
// any column, the find box, the award window and the update, for the right button, Shift+F10 and the menu
// key. The items and their grayed states are a plain table made from the
// list's state; the popup is built from that table.
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "framework/list_view.h"
#include "qsllist/row_text.h"

namespace cw::listmenu {

// What the menu depends on.
struct ListState {
  int rows = 0;
  int selectedRows = 0;
  // The column sorted last (its header shows the arrow), or -1.
  int sortedColumn = -1;
  // Whether a click on the column's header sorts.
  std::array<bool, kColumnCount> sortable{};
};

struct MenuItem {
  enum class Kind { kCommand, kSeparator, kSubmenu };
  Kind kind = Kind::kCommand;
  UINT command = 0;  // kCommand only
  std::string text;
  bool grayed = false;
  bool radioMark = false;
  std::vector<MenuItem> submenu;  // kSubmenu only
};

// The menu's items, top to bottom, for a list in this state.
std::vector<MenuItem> ListMenuItems(const ListState& state);

// The state of a real list: its rows, selection, sorted column and the
// columns that sort.
ListState ReadListState(const CListView& list);

// WM_CONTEXTMENU from the list or its header (clicked is the message's
// wParam, screenPos its lParam): a right click on a row selects that row
// first unless it is selected already; from the keyboard the menu opens at the
// focused row, or at the list's top left. Returns the chosen command, or 0
// when nothing was chosen.
UINT ChooseFromListMenu(HWND owner, CListView& list, LPARAM screenPos);

// Whether a WM_CONTEXTMENU for this window is one for the list.
bool IsListOrHeader(const CListView& list, HWND clicked);

// The column a sort command sorts by, or -1 when the command is no sort.
int SortColumnOf(UINT command);

}  // namespace cw::listmenu
