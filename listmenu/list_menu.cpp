/*
 * Builds and runs the list's popup menu in stages. ChooseFromListMenu first settles the place and,
 * for a mouse click, the selection, and only then reads the list into a ListState. ListMenuItems
 * turns that state into a plain table without touching a window, and AppendItems turns the table
 * into a Windows menu. The chosen command goes back to the caller, who can have SortColumnOf turn
 * a sort command into its column.
 */
#include "listmenu/list_menu.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "qsllist/sort.h"
#include "res/messages.h"
#include "res/resource.h"

namespace cw::listmenu {
namespace {

// WM_CONTEXTMENU's position when the keyboard opened the menu.
constexpr LPARAM kFromKeyboard = -1;

MenuItem Command(UINT command, const char* text, bool grayed) {
  MenuItem item;
  item.command = command;
  item.text = text;
  item.grayed = grayed;
  return item;
}

MenuItem Separator() {
  MenuItem item;
  item.kind = MenuItem::Kind::kSeparator;
  return item;
}

struct MenuDeleter {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using MenuHandle = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

// Appends the items to menu; false when the system refuses one.
bool AppendItems(HMENU menu, const std::vector<MenuItem>& items) {
  // On false the menu is left partly filled, and the caller is expected to discard it. Submenus
  // are built by the same function, called on their own items.
  for (const MenuItem& item : items) {
    const UINT state = item.grayed ? MF_GRAYED : MF_ENABLED;
    if (item.kind == MenuItem::Kind::kSeparator) {
      if (!AppendMenuA(menu, MF_SEPARATOR, 0, nullptr)) return false;
    } else if (item.kind == MenuItem::Kind::kSubmenu) {
      // The handle keeps the submenu until the append succeeds, so a failure on the way destroys
      // it. After that the parent's DestroyMenu takes the submenu with it, and a second destroy
      // here would be wrong.
      MenuHandle submenu(CreatePopupMenu());
      if (!submenu || !AppendItems(submenu.get(), item.submenu)) return false;
      if (!AppendMenuA(menu, MF_POPUP | MF_STRING | state, reinterpret_cast<UINT_PTR>(submenu.get()),
                       item.text.c_str())) {
        return false;
      }
      submenu.release();  // the menu owns it now
    } else {
      if (!AppendMenuA(menu, MF_STRING | state, item.command, item.text.c_str())) return false;
      // First, last and checked are the same command, a range of one, so the bullet is set without
      // touching the other items.
      if (item.radioMark) CheckMenuRadioItem(menu, item.command, item.command, item.command, MF_BYCOMMAND);
    }
  }
  return true;
}

// A right click on a row that is not selected makes it the only selected
// row, and the focused one, as Explorer does.
void SelectClickedRow(CListView& list, POINT screen) {
  LVHITTESTINFO hit{};
  hit.pt = screen;
  ScreenToClient(list.Handle(), &hit.pt);
  const int row = ListView_HitTest(list.Handle(), &hit);
  // Off the rows the hit test gives -1 and the selection stays. A row already selected also leaves
  // it alone, so a menu opened on one of several selected rows acts on them all.
  if (row < 0 || (list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)) return;
  // Index -1 means every row: the old selection is cleared before the clicked row is selected.
  list.SetItemState(-1, 0, LVIS_SELECTED);
  list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Where the keyboard's menu opens: below the focused row's left end,
// scrolled into view, or the list's top left.
POINT KeyboardPlace(CListView& list) {
  POINT place{0, 0};
  const int focused = list.GetNextItem(-1, LVNI_FOCUSED);
  if (focused >= 0) {
    // Scrolling comes before the rectangle is read, since it moves the row.
    list.EnsureVisible(focused);
    RECT row{};
    if (ListView_GetItemRect(list.Handle(), focused, &row, LVIR_LABEL)) {
      RECT client{};
      GetClientRect(list.Handle(), &client);
      // A list scrolled sideways can have the label's left end outside the client area: with a
      // client from 0 to 300, a left of -40 becomes 0. The menu then still opens at the list.
      place.x = std::clamp<LONG>(row.left, client.left, client.right);
      place.y = std::clamp<LONG>(row.bottom, client.top, client.bottom);
    }
  }
  ClientToScreen(list.Handle(), &place);
  return place;
}

}  // namespace

std::vector<MenuItem> ListMenuItems(const ListState& state) {
  const bool empty = state.rows == 0;
  // Grays the commands that need a selection. Copy is grayed by empty alone, as copying with
  // nothing selected takes all rows.
  const bool noRow = empty || state.selectedRows == 0;

  MenuItem sort;
  sort.kind = MenuItem::Kind::kSubmenu;
  sort.text = msg::kMenuSort;
  sort.grayed = empty;
  for (int column = 0; column < kColumnCount; ++column) {
    // Sort commands are numbered in column order: column 3 gets IDM_LIST_SORT_FIRST + 3, which
    // SortColumnOf turns back into 3.
    MenuItem item = Command(IDM_LIST_SORT_FIRST + column, kColumnHeaders[column],
                            empty || !state.sortable[static_cast<std::size_t>(column)]);
    item.radioMark = column == state.sortedColumn;
    sort.submenu.push_back(item);
  }

  return {Command(IDM_LIST_HAND_OVER, msg::kMenuHandOver, noRow),
          Separator(),
          Command(IDM_LIST_TICK, msg::kMenuTick, noRow),
          Command(IDM_LIST_UNTICK, msg::kMenuUntick, noRow),
          Command(IDM_LIST_SELECT_ALL, msg::kMenuSelectAll, empty),
          Command(IDM_LIST_COPY, msg::kMenuCopy, empty),
          Separator(),
          sort,
          Separator(),
          Command(IDM_LIST_FIND, msg::kMenuFind, false),
          Command(IDM_LIST_AWARDS, msg::kAwardMenuItem, false),
          Separator(),
          Command(IDM_LIST_UPDATE, msg::kMenuUpdate, empty)};
}

ListState ReadListState(const CListView& list) {
  ListState state;
  state.rows = list.GetItemCount();
  state.selectedRows = list.GetSelectedCount();
  state.sortedColumn = SortedColumn(list);
  for (int column = 0; column < kColumnCount; ++column) {
    state.sortable[static_cast<std::size_t>(column)] = ColumnSorts(column);
  }
  return state;
}

bool IsListOrHeader(const CListView& list, HWND clicked) {
  // Without the null check, a null window would match a list that has no header.
  return clicked != nullptr && (clicked == list.Handle() || clicked == ListView_GetHeader(list.Handle()));
}

UINT ChooseFromListMenu(HWND owner, CListView& list, LPARAM screenPos) {
  POINT place{};
  if (screenPos == kFromKeyboard) {
    place = KeyboardPlace(list);
  } else {
    // The short casts keep the sign: on a monitor left of the primary one, a low word of 0xFFF6
    // must become -10, not 65526.
    place = {static_cast<short>(LOWORD(screenPos)), static_cast<short>(HIWORD(screenPos))};
    SelectClickedRow(list, place);
  }
  MenuHandle menu(CreatePopupMenu());
  if (!menu || !AppendItems(menu.get(), ListMenuItems(ReadListState(list)))) return 0;
  // The command comes back here rather than as WM_COMMAND: the caller runs it
  // while the list is still in the state the menu was made for.
  return static_cast<UINT>(TrackPopupMenu(menu.get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                          place.x, place.y, 0, owner, nullptr));
}

int SortColumnOf(UINT command) {
  // The range is checked first because the subtraction is unsigned and would wrap for a smaller
  // command.
  if (command < IDM_LIST_SORT_FIRST || command >= IDM_LIST_SORT_FIRST + kColumnCount) return -1;
  return static_cast<int>(command - IDM_LIST_SORT_FIRST);
}

}  // namespace cw::listmenu
