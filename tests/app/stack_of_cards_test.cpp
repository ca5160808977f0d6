// Working through a stack of cards with the real CardWatch.exe, typed from
// this process through the system's input queue as an operator would: the
// find box, Ctrl+A and Space on the list, Ctrl+C, and the capped list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "remote_dialog.h"
#include "res/messages.h"
#include "res/resource.h"
#include "test_support.h"

namespace {

using cwtest::Contact;
using cwtest::ControlText;
using cwtest::LogLine;
using cwtest::PressKey;
using cwtest::RemoteList;
using cwtest::TypeText;
using cwtest::WaitUntil;
using Rows = std::vector<int>;
using Strings = std::vector<std::string>;

constexpr char kFindCaption[] = "コール検索";
constexpr int kCallColumn = 2;

// Seven contacts, all unreceived: a call listed three times, one with "/",
// one in double-byte characters.
std::vector<LogLine> Cards() {
  LogLine japanese = Contact("東京", "J  ");
  japanese.name = "山田　花子";
  japanese.qth = "東京都";
  return {Contact("JA1ABC", "J  "), Contact("JA1ABD", "J  "), Contact("JA1ABC", "J  "), Contact("W1AW/P", "J  "),
          japanese, Contact("JA1ABC", "J  "), Contact("JH1XYZ", "J  ")};
}

class StackOfCardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.CopyFromBin("CardWatch.exe");
    folder_.CopyFromBin();
    cwtest::WriteLog(Cards());
  }

  void Start() {
    ASSERT_TRUE(program_.StartCardWatch(folder_.Path()));
    ASSERT_TRUE(cwtest::BringToForeground(Main()));
  }
  HWND Main() const { return program_.Main(); }
  RemoteList List() const { return RemoteList(program_, GetDlgItem(Main(), IDC_LIST)); }

  // Ctrl+F where the focus is; waits for the box and its focused edit box.
  HWND OpenFindBox() {
    PressKey('F', true);
    HWND box = program_.WaitForDialog(kFindCaption);
    if (box != nullptr) WaitUntil([box] { return GetForegroundWindow() == box; });
    return box;
  }
  std::string Typed(HWND box) const { return ControlText(box, IDC_FIND_TEXT); }
  std::string Status(HWND box) const { return ControlText(box, IDC_FIND_STATUS); }
  // Types into the box and waits until it holds `holds`.
  bool TypeInto(HWND box, const std::string& text, const std::string& holds) {
    TypeText(text);
    return WaitUntil([&] { return Typed(box) == holds; });
  }
  bool SelectedBecomes(const Rows& rows) {
    return WaitUntil([&] { return List().Selected() == rows; });
  }

  cwtest::ScratchFolder folder_;
  cwtest::RemoteProgram program_;  // after the folder: the program ends before the folder goes
};

TEST_F(StackOfCardsTest, TypingSelectsTheFirstMatchEnterTicksF3WalksEscCloses) {
  Start();
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "7"));
  HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(GetWindow(box, GW_OWNER), Main());

  ASSERT_TRUE(TypeInto(box, "ja1ab", "ja1ab"));
  ASSERT_TRUE(SelectedBecomes({0}));
  EXPECT_EQ(List().Focused(), 0);
  ASSERT_TRUE(TypeInto(box, "d", "ja1abd"));
  EXPECT_TRUE(SelectedBecomes({1}));
  PressKey(VK_BACK);
  ASSERT_TRUE(WaitUntil([&] { return Typed(box) == "ja1ab"; }));
  EXPECT_TRUE(SelectedBecomes({0}));
  EXPECT_EQ(Status(box), "");

  // F3 walks the matches below, in list order, and wraps to the top.
  for (int expected : {1, 2, 5, 0}) {
    PressKey(VK_F3);
    EXPECT_TRUE(SelectedBecomes({expected})) << expected;
  }

  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return Typed(box).empty(); }));
  EXPECT_EQ(List().TickedRows(), (Rows{0}));
  EXPECT_EQ(Status(box), "JA1ABC をチェックしました（チェック済み 1件）");

  // The next card of the same call: the ticked row is passed over.
  ASSERT_TRUE(TypeInto(box, "JA1ABC", "JA1ABC"));
  EXPECT_TRUE(SelectedBecomes({2}));
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return Typed(box).empty(); }));
  ASSERT_TRUE(TypeInto(box, "JA1ABC", "JA1ABC"));
  EXPECT_TRUE(SelectedBecomes({5}));
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return Typed(box).empty(); }));
  EXPECT_EQ(Status(box), "JA1ABC をチェックしました（チェック済み 3件）");

  // Every match ticked: said so, and Enter changes nothing.
  ASSERT_TRUE(TypeInto(box, "JA1ABC", "JA1ABC"));
  ASSERT_TRUE(WaitUntil([&] { return Status(box) == cw::msg::kAllMatchesTicked; }));
  PressKey(VK_RETURN);
  // A key typed after Enter: once it has arrived, Enter has been handled.
  ASSERT_TRUE(TypeInto(box, "X", "JA1ABCX")) << Typed(box);
  EXPECT_EQ(List().TickedRows(), (Rows{0, 2, 5}));

  // No match: nothing selected.
  EXPECT_TRUE(SelectedBecomes({}));
  EXPECT_EQ(Status(box), cw::msg::kCallNotFound);

  PressKey(VK_ESCAPE);
  EXPECT_TRUE(WaitUntil([box] { return !IsWindow(box); }));
  EXPECT_TRUE(program_.Running());
  EXPECT_EQ(List().TickedRows(), (Rows{0, 2, 5})) << "closing the box keeps the ticks";
}

}  // namespace
