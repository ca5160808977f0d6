// The list's context menu on the real CardWatch.exe, opened by the menu key,
// Shift+F10 and the right button, its items chosen by their access keys as an
// operator working without the mouse does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvwin_process.h"
#include "remote_dialog.h"
#include "res/resource.h"
#include "test_support.h"

namespace {

using cwtest::Contact;
using cwtest::PressKey;
using cwtest::WaitUntil;
using Rows = std::vector<int>;
using Strings = std::vector<std::string>;

constexpr int kNoColumn = 0;
constexpr int kCallColumn = 2;
constexpr int kFreqColumn = 7;
constexpr int kModeColumn = 8;
constexpr char kFindCaption[] = "コール検索";

class ListMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.CopyFromBin("CardWatch.exe");
    folder_.CopyFromBin();
    cwtest::LogLine second = Contact("JA2BBB", "J  ");
    second.mode = "SSB";
    second.freq = "14";
    cwtest::LogLine third = Contact("JA3CCC", "J  ");
    third.mode = "AM";
    third.freq = "7";
    cwtest::WriteLog({Contact("JA1AAA", "J  "), second, third});
  }

  // Starts CardWatch; with search, lists the three contacts. The list has the focus.
  void Start(bool search = true) {
    ASSERT_TRUE(program_.StartCardWatch(folder_.Path()));
    ASSERT_TRUE(cwtest::BringToForeground(Main()));
    if (search) {
      ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "3"));
    }
    cwtest::FocusControl(Main(), IDC_LIST);
  }
  HWND Main() const { return program_.Main(); }
  cwtest::RemoteList List() const { return cwtest::RemoteList(program_, GetDlgItem(Main(), IDC_LIST)); }

  // The menu key, then the menu is open.
  bool OpenByMenuKey() {
    PressKey(VK_APPS);
    return WaitUntil([] { return cwtest::OpenPopupMenu() != nullptr; });
  }
  bool MenuCloses() {
    return WaitUntil([] { return cwtest::OpenPopupMenu() == nullptr; });
  }
  // The menu key, then the item's access key.
  void Choose(char accessKey) {
    ASSERT_TRUE(OpenByMenuKey());
    PressKey(static_cast<WORD>(accessKey));
    ASSERT_TRUE(MenuCloses());
  }

  cwtest::ScratchFolder folder_;
  cwtest::RemoteProgram program_;
};

TEST_F(ListMenuTest, MenuKeyThenSHandsTheFocusedRowsCallToOrivel) {
  cwtest::OrvwinProcess orivel("--hidden");
  ASSERT_TRUE(orivel.WaitReady());
  Start();
  ASSERT_TRUE(List().SelectOnly(1));
  Choose('S');
  const std::string record = cwtest::OrvwinProcess::RecordPath();
  ASSERT_TRUE(WaitUntil([&] { return cwtest::ReadLines(record).size() == 7; }));
  const std::string sender = cwtest::SenderField(Main());
  // As the double click sends it: the call, then the lookup of the call.
  const Strings lines = cwtest::ReadLines(record);
  EXPECT_EQ(lines[1], std::string("dwData=0x00020010 cb=6 bytes=4A4132424242 ") + sender);
  EXPECT_EQ(lines[2], std::string("dwData=0x00030000 cb=6 bytes=4A4132424242 ") + sender);
  EXPECT_EQ(program_.FindOtherDialog(), nullptr);
}

TEST_F(ListMenuTest, HandOverWithoutOrivelSaysSoAsTheDoubleClickDoes) {
  Start();
  ASSERT_TRUE(List().SelectOnly(0));
  cwtest::PressShiftKey(VK_F10);
  ASSERT_TRUE(WaitUntil([] { return cwtest::OpenPopupMenu() != nullptr; }));
  PressKey('S');
  EXPECT_EQ(program_.AnswerMessageBox(), "ORIVELが起動していません");
}

TEST_F(ListMenuTest, OAndAColumnSortsByItAsItsHeaderClickDoesAndShowsTheArrow) {
  Start();
  struct Step {
    int column;
    Strings calls;  // top to bottom after the sort
    int arrow;
  };
  // Mode ascending (AM, CW, SSB) then descending; No descending first, as its header does.
  const Step steps[] = {
      {kModeColumn, {"JA3CCC", "JA1AAA", "JA2BBB"}, HDF_SORTUP},
      {kModeColumn, {"JA2BBB", "JA1AAA", "JA3CCC"}, HDF_SORTDOWN},
      {kNoColumn, {"JA3CCC", "JA2BBB", "JA1AAA"}, HDF_SORTDOWN},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(OpenByMenuKey());
    PressKey('O');  // the submenu opens on its first column
    for (int down = 0; down < step.column; ++down) PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    ASSERT_TRUE(MenuCloses());
    EXPECT_TRUE(WaitUntil([&] { return List().Column(kCallColumn) == step.calls; })) << "column " << step.column;
    EXPECT_TRUE(WaitUntil([&] { return List().SortArrow(step.column) == step.arrow; })) << "column " << step.column;
    for (int other : {kNoColumn, kCallColumn, kFreqColumn, kModeColumn}) {
      if (other != step.column) {
        EXPECT_EQ(List().SortArrow(other), 0) << "column " << other;
      }
    }
  }
}

TEST_F(ListMenuTest, KTicksAndNUnticksTheSelectedRows) {
  Start();
  ASSERT_TRUE(List().SelectOnly(0));
  PressKey(VK_DOWN);  // the focus moves; the second row is selected alone
  ASSERT_TRUE(WaitUntil([&] { return List().Selected() == Rows{1}; }));
  Choose('K');
  EXPECT_TRUE(WaitUntil([&] { return List().TickedRows() == Rows{1}; }));
  PressKey('A', true);
  ASSERT_TRUE(WaitUntil([&] { return List().Selected() == Rows{0, 1, 2}; }));
  Choose('K');
  EXPECT_TRUE(WaitUntil([&] { return List().TickedRows() == Rows{0, 1, 2}; }));
  ASSERT_TRUE(List().SelectOnly(2));
  Choose('N');
  EXPECT_TRUE(WaitUntil([&] { return List().TickedRows() == Rows{0, 1}; }));
}

TEST_F(ListMenuTest, ASelectsEveryRowCCopiesFOpensTheFindBox) {
  Start();
  ASSERT_TRUE(List().SelectOnly(0));
  Choose('A');
  EXPECT_TRUE(WaitUntil([&] { return List().Selected() == Rows{0, 1, 2}; }));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  Choose('C');
  EXPECT_TRUE(WaitUntil([] {
    const std::string text = cwtest::ClipboardText();
    return text.find("JA1AAA") != std::string::npos && text.find("JA3CCC") != std::string::npos;
  }));
  Choose('F');
  EXPECT_TRUE(WaitUntil([&] { return program_.FindDialog(kFindCaption) != nullptr; }));
}

TEST_F(ListMenuTest, RightClickSelectsTheRowUnderItUnlessSelectedAndTheHeaderOpensTheSameMenu) {
  Start();
  ASSERT_TRUE(List().SelectOnly(0));
  ASSERT_TRUE(List().RightClick(2));
  ASSERT_TRUE(WaitUntil([] { return cwtest::OpenPopupMenu() != nullptr; }));
  EXPECT_EQ(List().Selected(), Rows{2});
  PressKey('K');
  ASSERT_TRUE(MenuCloses());
  EXPECT_TRUE(WaitUntil([&] { return List().TickedRows() == Rows{2}; }));

  // A right click on one of several selected rows keeps them all.
  PressKey('A', true);
  ASSERT_TRUE(WaitUntil([&] { return List().Selected() == Rows{0, 1, 2}; }));
  ASSERT_TRUE(List().RightClick(1));
  ASSERT_TRUE(WaitUntil([] { return cwtest::OpenPopupMenu() != nullptr; }));
  EXPECT_EQ(List().Selected(), (Rows{0, 1, 2}));
  PressKey('K');
  ASSERT_TRUE(MenuCloses());
  EXPECT_TRUE(WaitUntil([&] { return List().TickedRows() == Rows{0, 1, 2}; }));

  ASSERT_TRUE(List().RightClickHeader(kModeColumn));
  ASSERT_TRUE(WaitUntil([] { return cwtest::OpenPopupMenu() != nullptr; }));
  EXPECT_EQ(List().Selected(), (Rows{0, 1, 2}));
  PressKey('N');
  ASSERT_TRUE(MenuCloses());
  EXPECT_TRUE(WaitUntil([&] { return List().TickedRows().empty(); }));
}

// Where the keyboard's menu opens: below the focused row's label, or at the
// list's top left when no row has the focus.
TEST_F(ListMenuTest, MenuKeyOpensAtTheFocusedRowOrTheListsTopLeft) {
  Start();
  ASSERT_TRUE(List().SelectOnly(2));
  ASSERT_TRUE(OpenByMenuKey());
  RECT menu{};
  GetWindowRect(cwtest::OpenPopupMenu(), &menu);
  const RECT row = List().LabelOnScreen(2);
  EXPECT_EQ(menu.left, row.left);
  EXPECT_EQ(menu.top, row.bottom);
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(MenuCloses());

  ASSERT_TRUE(List().SelectOnly(-1));
  ASSERT_EQ(List().Focused(), -1);
  ASSERT_TRUE(OpenByMenuKey());
  GetWindowRect(cwtest::OpenPopupMenu(), &menu);
  POINT topLeft{0, 0};
  ClientToScreen(List().Handle(), &topLeft);
  EXPECT_EQ(menu.left, topLeft.x);
  EXPECT_EQ(menu.top, topLeft.y);
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(MenuCloses());
  EXPECT_TRUE(IsWindowVisible(Main())) << "Esc closed the menu, not the program";
}

TEST_F(ListMenuTest, EmptyListLeavesOnlyTheFindBox) {
  Start(false);
  ASSERT_TRUE(OpenByMenuKey());
  PressKey('F');
  ASSERT_TRUE(MenuCloses());
  EXPECT_TRUE(WaitUntil([&] { return program_.FindDialog(kFindCaption) != nullptr; }));
  EXPECT_EQ(program_.FindMessageBox(), nullptr);
}

// ---- writing from a window narrowed beside ORIVEL ----

constexpr char kMarkPromptCaption[] = "データ更新";
constexpr std::size_t kQslField = 4;

class NarrowWindowTest : public ListMenuTest {
 protected:
  // Narrows the window as far as it goes: the mark box and the update button are cut off.
  void Narrow() {
    SetWindowPos(Main(), nullptr, 0, 0, 1, 400, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    GetClientRect(Main(), &client);
    RECT box{};
    GetWindowRect(GetDlgItem(Main(), IDC_RECEIPT_MARK), &box);
    MapWindowPoints(nullptr, Main(), reinterpret_cast<POINT*>(&box), 2);
    ASSERT_GT(box.right, client.right) << "the mark box is still in sight";
  }
  // The mark box's own rules: a space is told and asked again, then the mark is taken.
  void AnswerPrompt(const char* mark) {
    HWND prompt = program_.WaitForDialog(kMarkPromptCaption);
    ASSERT_NE(prompt, nullptr);
    cwtest::SetControlText(prompt, IDC_MARK_PROMPT_TEXT, " ");
    cwtest::Click(prompt, IDOK);
    EXPECT_EQ(program_.AnswerMessageBox(), "受領マークを入力して下さい");
    ASSERT_TRUE(IsWindow(prompt));
    cwtest::SetControlText(prompt, IDC_MARK_PROMPT_TEXT, mark);
    cwtest::Click(prompt, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(prompt); }));
  }
  // The receipt byte of each record, as the log holds it.
  std::string Marks() const {
    std::string marks;
    for (const std::string& line : cwtest::ReadLines(folder_.File("orivel.ovd"))) {
      marks += cwtest::LogFields(line)[kQslField][2];
    }
    return marks;
  }
};

TEST_F(NarrowWindowTest, DWritesTheTickedRowsAsTheButtonDoesAskingForTheMark) {
  Start();
  Narrow();
  ASSERT_TRUE(List().Tick(0));
  ASSERT_TRUE(List().Tick(2));
  Choose('D');
  AnswerPrompt("*");
  EXPECT_EQ(program_.AnswerMessageBox(), "2個のQSLカード受領を更新しました");
  EXPECT_TRUE(WaitUntil([&] { return List().Column(kCallColumn) == Strings{"JA2BBB"}; }));
  EXPECT_EQ(Marks(), "* *");
  EXPECT_EQ(cwtest::ControlText(Main(), IDC_SHOWN_COUNT), "1");
  const Strings journal = cwtest::ReadLines(folder_.File("CardWatch.journal"));
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front().substr(19), "\tupdate\t*\t1");
}

TEST_F(NarrowWindowTest, CtrlSWritesTheTickedRowsAsTheButtonDoes) {
  Start();
  Narrow();
  ASSERT_TRUE(List().Tick(1));
  PressKey('S', true);
  AnswerPrompt("J");
  EXPECT_EQ(program_.AnswerMessageBox(), "1個のQSLカード受領を更新しました");
  EXPECT_TRUE(WaitUntil([&] { return List().Column(kCallColumn) == (Strings{"JA1AAA", "JA3CCC"}); }));
  EXPECT_EQ(Marks(), " J ");

  // The mark now in its box: the next Ctrl+S asks for none.
  ASSERT_TRUE(List().Tick(0));
  PressKey('S', true);
  EXPECT_EQ(program_.AnswerMessageBox(), "1個のQSLカード受領を更新しました");
  EXPECT_EQ(Marks(), "JJ ");
}

}  // namespace
