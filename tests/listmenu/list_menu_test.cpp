// The context menu's items, their order and grayed states for a table of
// list states, and the state as read from a real list view.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "listmenu/list_menu.h"
#include "qsllist/operations.h"
#include "res/messages.h"
#include "res/resource.h"
#include "sort_directions.h"
#include "test_list_host.h"

namespace {

using cw::listmenu::ListState;
using cw::listmenu::MenuItem;
using Kind = MenuItem::Kind;

// Column positions as the menu and the list count them from 0. They must match the order of the
// names array in the first test below.
constexpr int kNo = 0;
constexpr int kCall = 2;
constexpr int kFreq = 7;
constexpr int kMode = 8;
constexpr int kCode = 9;

// A sortedColumn of -1 means that no column is sorted yet. The four columns are sortable even with
// rows at 0, so graying in the empty list comes from the row count and not from these flags.
ListState State(int rows, int selected, int sortedColumn = -1) {
  ListState state;
  state.rows = rows;
  state.selectedRows = selected;
  state.sortedColumn = sortedColumn;
  for (int column : {kNo, kFreq, kMode, kCode}) state.sortable[column] = true;
  return state;
}

// The top level as one line: each item's text (or "-" for a separator),
// with "(gray)" after those grayed.
std::string Outline(const std::vector<MenuItem>& items) {
  // A submenu appears only by its own text, so its entries need checks of their own. Grayed is
  // tested for separators too, so one grayed by mistake would show up as "-(gray)".
  std::string line;
  for (const MenuItem& item : items) {
    if (!line.empty()) line += " | ";
    line += item.kind == Kind::kSeparator ? "-" : item.text;
    if (item.grayed) line += "(gray)";
  }
  return line;
}

TEST(ListMenuItems, OrderTextsAccessKeysAndCommands) {
  const std::vector<MenuItem> items = cw::listmenu::ListMenuItems(State(3, 1));
  EXPECT_EQ(Outline(items),
            "ORIVELに送る(&S) | - | チェックを付ける(&K) | チェックを外す(&N) | すべて選択(&A)\tCtrl+A | "
            "コピー(&C)\tCtrl+C | - | 並べ替え(&O) | - | コール検索(&F)... | アワード状況(&W)... | - | データ更新(&D)");
  // The zeros hold the places of the separators and the submenu, which the loop below skips by
  // their kind. They keep both vectors at the same index.
  const std::vector<UINT> commands = {IDM_LIST_HAND_OVER, 0, IDM_LIST_TICK, IDM_LIST_UNTICK, IDM_LIST_SELECT_ALL,
                                      IDM_LIST_COPY,      0, 0,             0,               IDM_LIST_FIND,
                                      IDM_LIST_AWARDS,    0,             IDM_LIST_UPDATE};
  // Must stop the test on a mismatch, because the loop indexes commands by the position in items.
  ASSERT_EQ(items.size(), commands.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind == Kind::kCommand) {
      EXPECT_EQ(items[i].command, commands[i]) << items[i].text;
    }
  }
  // Separators count as items: they take places 1 and 6, which puts the sort submenu at 7.
  const MenuItem& sort = items[7];
  ASSERT_EQ(sort.kind, Kind::kSubmenu);
  // Fatal on a mismatch, since the loop below reads entries 0 to 11.
  ASSERT_EQ(sort.submenu.size(), 12u);
  const char* const names[] = {"No", "QSL", "Call", "Date", "Time", "His", "My", "Freq", "Mode", "Code", "Name", "QTH"};
  for (int column = 0; column < 12; ++column) {
    EXPECT_EQ(sort.submenu[column].text, names[column]);
    // The sort commands are consecutive ids, one per column, and SortColumnOf turns them back:
    // IDM_LIST_SORT_FIRST + 7 is Freq and gives 7. Ids put between them in the resource header
    // would break both directions.
    EXPECT_EQ(sort.submenu[column].command, static_cast<UINT>(IDM_LIST_SORT_FIRST + column));
    EXPECT_EQ(cw::listmenu::SortColumnOf(sort.submenu[column].command), column);
  }
  EXPECT_EQ(cw::listmenu::SortColumnOf(IDM_LIST_FIND), -1);
  EXPECT_EQ(cw::listmenu::SortColumnOf(IDM_LIST_UPDATE), -1);
  // One past the last column, QTH at 11, so it is no longer a sort command.
  EXPECT_EQ(cw::listmenu::SortColumnOf(IDM_LIST_SORT_FIRST + 12), -1);
}

struct GrayCase {
  const char* name;
  ListState state;
  const char* outline;
};
// GoogleTest finds this overload by the argument's type and uses it to print a case. Without it
// the struct would be shown as raw bytes.
void PrintTo(const GrayCase& c, std::ostream* os) { *os << c.name; }

class ListMenuGrayed : public ::testing::TestWithParam<GrayCase> {};

TEST_P(ListMenuGrayed, ItemsThatCannotActAreGrayed) {
  EXPECT_EQ(Outline(cw::listmenu::ListMenuItems(GetParam().state)), GetParam().outline);
}

// The lambda at the end uses each case's name as part of the test's name, so names must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, ListMenuGrayed,
    ::testing::Values(
        GrayCase{"one_row_selected", State(3, 1),
                 "ORIVELに送る(&S) | - | チェックを付ける(&K) | チェックを外す(&N) | すべて選択(&A)\tCtrl+A | "
                 "コピー(&C)\tCtrl+C | - | 並べ替え(&O) | - | コール検索(&F)... | アワード状況(&W)... | - | データ更新(&D)"},
        GrayCase{"every_row_selected", State(3, 3),
                 "ORIVELに送る(&S) | - | チェックを付ける(&K) | チェックを外す(&N) | すべて選択(&A)\tCtrl+A | "
                 "コピー(&C)\tCtrl+C | - | 並べ替え(&O) | - | コール検索(&F)... | アワード状況(&W)... | - | データ更新(&D)"},
        // Copy without a selection copies every row, as Ctrl+C does.
        GrayCase{"rows_none_selected", State(3, 0),
                 "ORIVELに送る(&S)(gray) | - | チェックを付ける(&K)(gray) | チェックを外す(&N)(gray) | "
                 "すべて選択(&A)\tCtrl+A | コピー(&C)\tCtrl+C | - | 並べ替え(&O) | - | コール検索(&F)... | アワード状況(&W)... | - | "
                 "データ更新(&D)"},
        GrayCase{"empty_list", State(0, 0),
                 "ORIVELに送る(&S)(gray) | - | チェックを付ける(&K)(gray) | チェックを外す(&N)(gray) | "
                 "すべて選択(&A)\tCtrl+A(gray) | コピー(&C)\tCtrl+C(gray) | - | 並べ替え(&O)(gray) | - | "
                 "コール検索(&F)... | アワード状況(&W)... | - | データ更新(&D)(gray)"}),
    [](const ::testing::TestParamInfo<GrayCase>& info) { return std::string(info.param.name); });

TEST(ListMenuItems, SortSubmenuGraysColumnsThatDoNotSortAndMarksTheLastSorted) {
  struct Case {
    ListState state;
    std::vector<int> enabled;
    int marked;
  };
  // The last case has no rows: every column is grayed although State() marks four as sortable, yet
  // No keeps its mark. The mark tells of the last sort and does not depend on the entry being
  // usable.
  const Case cases[] = {
      {State(3, 0), {kNo, kFreq, kMode, kCode}, -1},
      {State(3, 1, kMode), {kNo, kFreq, kMode, kCode}, kMode},
      {State(0, 0, kNo), {}, kNo},
  };
  for (const Case& c : cases) {
    // Taken as a copy because the vector is a temporary that is gone at the end of this statement;
    // a reference to its element would dangle.
    const MenuItem sort = cw::listmenu::ListMenuItems(c.state)[7];
    for (int column = 0; column < 12; ++column) {
      const bool enabled = std::find(c.enabled.begin(), c.enabled.end(), column) != c.enabled.end();
      EXPECT_EQ(!sort.submenu[column].grayed, enabled) << "column " << column << ", rows " << c.state.rows;
      EXPECT_EQ(sort.submenu[column].radioMark, column == c.marked) << "column " << column;
    }
  }
}

// ---- the state of a real list ----

class ListStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the call differs between the rows. The tests look at counts and at the sorted column,
    // not at the resulting order.
    for (const char* call : {"JA1AAA", "JA1BBB", "JA1CCC"}) {
      host_.AddRow({"     1", "", call, "26/12/01", "1230", "599", "59", "   7", "CW", "  1001", "", ""});
    }
  }
  const cwtest::SortDirectionsScope directions_;  // the clicks below change the table
  cwtest::TestListHost host_;
};

TEST_F(ListStateTest, RowsSelectionSortableColumnsAndTheArrowsColumn) {
  // Read before any click, so this also fixes the starting state: nothing selected and no sorted
  // column.
  ListState state = cw::listmenu::ReadListState(host_.List());
  EXPECT_EQ(state.rows, 3);
  EXPECT_EQ(state.selectedRows, 0);
  EXPECT_EQ(state.sortedColumn, -1);
  for (int column = 0; column < 12; ++column) {
    const bool sorts = column == kNo || column == kFreq || column == kMode || column == kCode;
    EXPECT_EQ(state.sortable[column], sorts) << "column " << column;
  }

  host_.Select(0);
  host_.Select(2);
  // Sorting by Mode has to leave the selection alone, so the count read afterwards is still 2
  // while sortedColumn goes from -1 to 8.
  cw::OnColumnClick(host_, kMode);
  state = cw::listmenu::ReadListState(host_.List());
  EXPECT_EQ(state.selectedRows, 2);
  EXPECT_EQ(state.sortedColumn, kMode);

  cw::OnColumnClick(host_, kCall);  // does not sort: the arrow stays
  EXPECT_EQ(cw::listmenu::ReadListState(host_.List()).sortedColumn, kMode);
  // A column that does sort takes the arrow over from Mode.
  cw::OnColumnClick(host_, kNo);
  EXPECT_EQ(cw::listmenu::ReadListState(host_.List()).sortedColumn, kNo);
}

TEST_F(ListStateTest, MenuMessagesOfTheListAndItsHeaderOnly) {
  const HWND list = host_.List().Handle();
  EXPECT_TRUE(cw::listmenu::IsListOrHeader(host_.List(), list));
  // The header is a child window with its own handle, so a right click on it can arrive with that
  // handle instead of the list's.
  EXPECT_TRUE(cw::listmenu::IsListOrHeader(host_.List(), ListView_GetHeader(list)));
  EXPECT_FALSE(cw::listmenu::IsListOrHeader(host_.List(), GetDesktopWindow()));
  // Null has to be refused by itself: a list without a header also yields a null header handle,
  // and a plain comparison would then match.
  EXPECT_FALSE(cw::listmenu::IsListOrHeader(host_.List(), nullptr));
}

}  // namespace
