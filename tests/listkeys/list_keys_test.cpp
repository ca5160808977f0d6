// The list's keys on a real list view: Ctrl+A, Space over many rows, and
// Ctrl+C with the clipboard read back in both formats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listkeys/clipboard.h"
#include "listkeys/copy_text.h"
#include "listkeys/list_keys.h"
#include "test_list_host.h"
#include "test_support.h"

namespace {

using Rows = std::vector<int>;

// Holds Ctrl (or nothing) down in this thread's key state while alive, as
// the keyboard would while a key message is handled.
class HeldKeys {
 public:
  explicit HeldKeys(std::vector<int> keys) {
    // Saved before any key is set, so that the destructor puts back exactly what was there.
    GetKeyboardState(saved_);
    BYTE state[256];
    GetKeyboardState(state);
    // Only the high bit is added. The low bit, which holds the toggle state of keys such as Caps
    // Lock, stays as it was.
    for (int key : keys) state[key] |= kDown;
    SetKeyboardState(state);
  }
  ~HeldKeys() { SetKeyboardState(saved_); }

 private:
  // GetKeyState reports this bit as a negative value, which is how Press() below tests for Ctrl.
  static constexpr BYTE kDown = 0x80;
  BYTE saved_[256]{};
};

class ListKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rows carry numbers 1, 2, 13 and 104 at positions 0 to 3, so a number and its position
    // can't be mistaken for each other. Empty cells in rows 1 and 2 show up in the copied text as
    // neighbouring tabs.
    const std::vector<std::vector<std::string>> rows = {
        {"     1", "J", "JA1AAA", "26/12/01", "1230", "599", "59", "   7", "CW", "  1001", "TARO", "東京都"},
        {"     2", "", "JA1BBB", "26/12/02", "0805", "59", "59", "1200", "FM", "100110", "山田　花子", ""},
        {"    13", "N", "W1AW/P", "26/12/03", "2359", "5NN", "5NN", "14.074", "FT8", "", "", "表示"},
        {"   104", "J", "JA1DDD", "26/12/04", "0000", "59", "59", "  50", "SSB", "    12", "ｶﾞｰ", "大阪"},
    };
    for (const auto& row : rows) host_.AddRow(row);
    keys_.Attach(host_.List());
  }

  // A key as the dialog manager hands it on: sent to the list, then its character.
  void Press(int key, std::vector<int> held = {}) {
    // Lives until Press returns. SendMessageA returns only once the message is handled, so both
    // messages see the keys held down.
    HeldKeys keys(std::move(held));
    SendMessageA(List(), WM_KEYDOWN, static_cast<WPARAM>(key), 0);
    // Ctrl with a letter yields a control character: Ctrl+A gives 1 and Ctrl+C gives 3. Space
    // stays a space whether Ctrl is held or not.
    const int character = key == VK_SPACE ? ' ' : (GetKeyState(VK_CONTROL) < 0 ? key - 'A' + 1 : key);
    SendMessageA(List(), WM_CHAR, static_cast<WPARAM>(character), 0);
  }
  HWND List() { return host_.List().Handle(); }
  Rows Ticked() {
    Rows rows;
    for (int row = 0; row < host_.List().GetItemCount(); ++row) {
      if (host_.List().GetCheck(row)) rows.push_back(row);
    }
    return rows;
  }
  void SelectOnly(const Rows& rows, int focused) {
    // Index -1 addresses every row, so no selection or focus is left over from an earlier case.
    host_.List().SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int row : rows) host_.Select(row);
    // The focus is set without the selection bit, so it can rest on a row outside the selection. A
    // negative row leaves the list with no focus.
    if (focused >= 0) host_.List().SetItemState(focused, LVIS_FOCUSED, LVIS_FOCUSED);
  }

  // Declared before keys_, so it is destroyed after it and the list outlives the object attached
  // to it.
  cwtest::TestListHost host_;
  cw::CListKeys keys_;
};

TEST_F(ListKeysTest, CtrlASelectsEveryRow) {
  Press('A', {VK_CONTROL});
  EXPECT_EQ(host_.List().GetSelectedCount(), 4);
  EXPECT_TRUE(Ticked().empty()) << "selecting ticks nothing";
}

struct SpaceCase {
  const char* name;
  Rows ticked;    // before
  Rows selected;
  int focused;
  Rows expected;  // after
};

TEST_F(ListKeysTest, SpaceOverSeveralRowsGivesThemAllTheFocusedRowsNewState) {
  // The focused row's tick decides for all selected rows. In "FocusedTickedOthersClear" row 1 is
  // ticked, so rows 1 and 3 end up clear, while row 0 is not selected and keeps its tick. With the
  // focus on unselected row 0, the first selected row, 2, decides instead.
  const SpaceCase cases[] = {
      {"AllClearTickAll", {}, {0, 1, 2}, 1, {0, 1, 2}},
      {"FocusedClearTicksTheTickedToo", {0, 2}, {0, 1, 2}, 1, {0, 1, 2}},
      {"FocusedTickedClearsAll", {1, 3}, {1, 2, 3}, 1, {}},
      {"FocusedTickedOthersClear", {0, 1}, {1, 3}, 1, {0}},
      {"FocusOutsideTheFirstSelectedLeads", {2}, {2, 3}, 0, {}},
      {"OneRowIsTheListsOwnToggle", {}, {2}, 2, {2}},
  };
  for (const SpaceCase& c : cases) {
    // The cases share one list, so the ticks of the previous case are cleared first.
    for (int row = 0; row < 4; ++row) host_.Tick(row, false);
    for (int row : c.ticked) host_.Tick(row);
    SelectOnly(c.selected, c.focused);
    Press(VK_SPACE);
    EXPECT_EQ(Ticked(), c.expected) << c.name;
    EXPECT_EQ(host_.List().GetSelectedCount(), static_cast<int>(c.selected.size())) << c.name << ": selection kept";
  }
}

TEST_F(ListKeysTest, CtrlACtrlSpaceRoundTicksAndClearsEveryRow) {
  Press('A', {VK_CONTROL});
  // Gives Space a focused row whose tick is known to be clear: the first press ticks all four
  // rows, and the second finds row 0 ticked and clears them.
  host_.List().SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
  Press(VK_SPACE);
  EXPECT_EQ(Ticked(), (Rows{0, 1, 2, 3}));
  Press(VK_SPACE);
  EXPECT_TRUE(Ticked().empty());
}

TEST_F(ListKeysTest, RowsToCopyAreTheSelectedOnesElseAll) {
  EXPECT_EQ(cw::RowsToCopy(host_.List()), (Rows{0, 1, 2, 3}));
  SelectOnly({3, 1}, 3);
  EXPECT_EQ(cw::RowsToCopy(host_.List()), (Rows{1, 3})) << "in list order";
}

// Rows in descending order of their user data.
int CALLBACK Descending(LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }

// The third row has an empty code and name, hence the three tabs between FT8 and the last cell.
const char kAllRowsText[] =
    "No\tQSL\tCall\tDate\tTime\tHis\tMy\tFreq\tMode\tCode\tName\tQTH\r\n"
    "1\tJ\tJA1AAA\t26/12/01\t1230\t599\t59\t7\tCW\t1001\tTARO\t東京都\r\n"
    "2\t\tJA1BBB\t26/12/02\t0805\t59\t59\t1200\tFM\t100110\t山田　花子\t\r\n"
    "13\tN\tW1AW/P\t26/12/03\t2359\t5NN\t5NN\t14.074\tFT8\t\t\t表示\r\n"
    "104\tJ\tJA1DDD\t26/12/04\t0000\t59\t59\t50\tSSB\t12\tｶﾞｰ\t大阪\r\n";

TEST_F(ListKeysTest, CtrlCCopiesAllRowsInBothFormats) {
  Press('C', {VK_CONTROL});
  EXPECT_EQ(cwtest::ClipboardText(), kAllRowsText);
  // The expected text comes from the same converter, so this line shows only that the two formats
  // agree. The two searches below compare against fixed characters.
  EXPECT_EQ(cwtest::ClipboardUnicodeText(), cw::ShiftJisToUtf16(kAllRowsText));
  // The Unicode text is the real one, not bytes widened one by one.
  EXPECT_NE(cwtest::ClipboardUnicodeText().find(L"\u6771\u4EAC\u90FD"), std::wstring::npos);
  EXPECT_NE(cwtest::ClipboardUnicodeText().find(L"\uFF76\uFF9E\uFF70"), std::wstring::npos);
}

TEST_F(ListKeysTest, CtrlCCopiesTheSelectedRowsInTheListsOrderAfterASort) {
  // The user data is the row's first position, so the descending sort gives 3, 2, 1, 0. Positions
  // 0 and 2 then hold the rows first added at 3 and 1.
  for (int row = 0; row < 4; ++row) host_.List().SetItemData(row, row);
  host_.List().SortItems(Descending, 0);
  SelectOnly({0, 2}, 0);  // records 104 and 2
  Press('C', {VK_CONTROL});
  EXPECT_EQ(cwtest::ClipboardText(),
            "No\tQSL\tCall\tDate\tTime\tHis\tMy\tFreq\tMode\tCode\tName\tQTH\r\n"
            "104\tJ\tJA1DDD\t26/12/04\t0000\t59\t59\t50\tSSB\t12\tｶﾞｰ\t大阪\r\n"
            "2\t\tJA1BBB\t26/12/02\t0805\t59\t59\t1200\tFM\t100110\t山田　花子\t\r\n");
}

TEST_F(ListKeysTest, OtherKeysAndTheirCharactersReachTheList) {
  SelectOnly({0}, 0);
  // Moving the focus from row 0 to row 1 is the list view's own answer to the Down key, so it
  // shows that the key was passed on.
  SendMessageA(List(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(host_.List().GetNextItem(-1, LVNI_FOCUSED), 1);
}

}  // namespace
