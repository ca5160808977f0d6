// The award window in the real CardWatch.exe, on a log of known calls, codes
// and marks, with the country file built into the program: the summary, the
// map's tiles by their names, the rows whose card would confirm something
// new, and the keys that tick, choose and copy them.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "remote_dialog.h"
#include "res/resource.h"
#include "test_support.h"

namespace {

using cwtest::Contact;
using cwtest::ControlText;
using cwtest::PressKey;
using cwtest::WaitUntil;
using Strings = std::vector<std::string>;
using Rows = std::vector<int>;

constexpr char kAwardCaption[] = "アワード状況";
constexpr int kSummaryIds[] = {IDC_AWARD_DXCC, IDC_AWARD_WAJA, IDC_AWARD_JCC, IDC_AWARD_JCG};
constexpr int kTokyo = 10, kAichi = 20, kOsaka = 25, kOkayama = 31, kHokkaido = 1;

cwtest::LogLine Record(const std::string& call, const std::string& qsl, const std::string& code) {
  cwtest::LogLine line = Contact(call, qsl);
  line.code = code;
  return line;
}

// Eight contacts; the main list shows the unreceived ones but N: records 2, 3, 4, 6 and 8.
//   1 JA1AAA  received (*)   Tokyo, city 1001
//   2 JA1BBB                 a ward of city 1001: nothing new
//   3 JA2CCC                 Aichi, city 2001
//   4 W1AW                   the United States
//   5 JA3DDD  received (L)   Osaka, county 25001
//   6 JA3EEE                 county 25001 with a letter
//   7 JA4FFF  N-marked       Okayama, city 3101: worked, never listed
//   8 JA2GGG                 Aichi, city 2001 again
std::vector<cwtest::LogLine> KnownLog() {
  return {Record("JA1AAA", "J *", "1001"),  Record("JA1BBB", "J  ", "100101"), Record("JA2CCC", "J  ", "2001"),
          Record("W1AW", "J  ", ""),        Record("JA3DDD", "J L", "25001"),  Record("JA3EEE", "J  ", "25001A"),
          Record("JA4FFF", "N  ", "3101"),  Record("JA2GGG", "J  ", "2001")};
}
constexpr int kListedRows = 5;
// The main list's row of each listed record.
constexpr int kRowOfRecord3 = 1, kRowOfRecord4 = 2, kRowOfRecord8 = 4;

Strings NewRow(const char* no, const char* call, const char* gives) {
  return {no, call, "26/12/01", "7", "CW", gives};
}

class AwardWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.CopyFromBin("CardWatch.exe");
    folder_.CopyFromBin();
    cwtest::WriteLog(KnownLog());
  }

  void Start(const std::string& settings = "") {
    if (!settings.empty()) cwtest::WriteFileBytes(folder_.File("CardWatch.ini"), settings);
    ASSERT_TRUE(program_.StartCardWatch(folder_.Path()));
    ASSERT_TRUE(cwtest::BringToForeground(Main()));
    ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", std::to_string(kListedRows)));
  }
  // Opens the window from the system menu and waits for its tally.
  HWND Open() {
    PostMessageA(Main(), WM_SYSCOMMAND, IDM_AWARDS, 0);
    return WaitForTally();
  }
  HWND WaitForTally() {
    HWND window = program_.WaitForDialog(kAwardCaption);
    if (window == nullptr) return nullptr;
    if (!WaitUntil([&] { return !ControlText(window, IDC_AWARD_DXCC).empty(); })) return nullptr;
    return window;
  }
  static Strings Summary(HWND window) {
    Strings lines;
    for (int id : kSummaryIds) lines.push_back(ControlText(window, id));
    return lines;
  }
  static std::string Tile(HWND window, int prefecture) {
    return ControlText(window, IDC_AWARD_TILE_FIRST + prefecture - 1);
  }
  cwtest::RemoteList NewList(HWND window) const {
    return cwtest::RemoteList(program_, GetDlgItem(window, IDC_AWARD_NEW_LIST));
  }
  HWND Main() const { return program_.Main(); }
  cwtest::RemoteList List() const { return cwtest::RemoteList(program_, GetDlgItem(Main(), IDC_LIST)); }
  // Space on a row of the new list, as the operator presses it.
  void SpaceOn(HWND window, int row) {
    ASSERT_TRUE(cwtest::BringToForeground(window));
    cwtest::FocusControl(window, IDC_AWARD_NEW_LIST);
    ASSERT_TRUE(NewList(window).SelectOnly(row));
    PressKey(VK_SPACE);
  }
  bool Gone(HWND window) {
    return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); });
  }

  cwtest::ScratchFolder folder_;
  cwtest::RemoteProgram program_;
};

TEST_F(AwardWindowTest, SummaryMapAndNewRowsOfAKnownLogInOneLibraryCycle) {
  Start();
  cwtest::EnableTrace();
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Summary(window),
            (Strings{"DXCC: 確認 1 / 交信 2", "WAJA: 確認 2 / 47", "JCC: 確認 1 / 交信 3", "JCG: 確認 1 / 交信 1"}))
      << "an L mark counts when AWARDMARKS is not set";
  EXPECT_EQ(NewList(window).Rows(), (std::vector<Strings>{NewRow("3", "JA2CCC", "WAJA 愛知県, JCC 2001"),
                                                         NewRow("4", "W1AW", "DXCC United States"),
                                                         NewRow("8", "JA2GGG", "WAJA 愛知県, JCC 2001")}));
  EXPECT_EQ(Tile(window, kTokyo), "東京都: 確認済み");
  EXPECT_EQ(Tile(window, kOsaka), "大阪府: 確認済み");
  EXPECT_EQ(Tile(window, kAichi), "愛知県: 交信のみ");
  EXPECT_EQ(Tile(window, kOkayama), "岡山県: 交信のみ") << "an N-marked contact is worked";
  EXPECT_EQ(Tile(window, kHokkaido), "北海道: 未交信");
  EXPECT_EQ(ControlText(window, IDC_AWARD_VERSION).rfind("国別ファイル: VER", 0), 0u)
      << ControlText(window, IDC_AWARD_VERSION);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_AWARD_PROGRESS))) << "a short walk shows no progress";

  // One cycle as the search makes it: probe, open, every record and the one past the end, close, release.
  Strings expected = {"attach", "SetDbsShare", "OrivelOpen", "OrivelClose", "SetDbsShare", "OrivelOpen"};
  expected.insert(expected.end(), KnownLog().size() + 1, "ORV_readv");
  expected.insert(expected.end(), {"OrivelClose", "detach"});
  EXPECT_EQ(cwtest::TraceCalls(), expected);

  PressKey(VK_ESCAPE);
  EXPECT_TRUE(Gone(window));
  EXPECT_TRUE(List().TickedRows().empty());
}

TEST_F(AwardWindowTest, SpaceTicksTheRowInTheMainListAndTheSummaryAndMapFollow) {
  Start();
  // Ticked before the window opens: it counts as written, and is no new row.
  ASSERT_TRUE(List().Tick(kRowOfRecord8));
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Summary(window), (Strings{"DXCC: 確認 1 / 交信 2", "WAJA: 確認 2 / 47（データ更新で +1）",
                                      "JCC: 確認 1 / 交信 3（データ更新で +1）", "JCG: 確認 1 / 交信 1"}));
  EXPECT_EQ(NewList(window).Column(1), (Strings{"JA2CCC", "W1AW"}));
  EXPECT_EQ(Tile(window, kAichi), "愛知県: チェックで確認");

  ASSERT_TRUE(List().Tick(kRowOfRecord8, false));  // as if never ticked: the list's own box
  SpaceOn(window, 1);                               // W1AW
  EXPECT_TRUE(WaitUntil([&] { return List().TickedRows() == Rows{kRowOfRecord4}; }));
  EXPECT_TRUE(WaitUntil([&] {
    return Summary(window) == Strings{"DXCC: 確認 1 / 交信 2（データ更新で +1）", "WAJA: 確認 2 / 47",
                                      "JCC: 確認 1 / 交信 3", "JCG: 確認 1 / 交信 1"};
  })) << Summary(window)[0];
  EXPECT_EQ(Tile(window, kAichi), "愛知県: 交信のみ");

  SpaceOn(window, 0);  // JA2CCC
  EXPECT_TRUE(WaitUntil([&] { return List().TickedRows() == Rows({kRowOfRecord3, kRowOfRecord4}); }));
  EXPECT_TRUE(WaitUntil([&] { return Tile(window, kAichi) == "愛知県: チェックで確認"; }));
  EXPECT_EQ(Summary(window)[1], "WAJA: 確認 2 / 47（データ更新で +1）");

  SpaceOn(window, 0);  // and off again
  EXPECT_TRUE(WaitUntil([&] { return List().TickedRows() == Rows{kRowOfRecord4}; }));
  EXPECT_TRUE(WaitUntil([&] { return Summary(window)[1] == "WAJA: 確認 2 / 47"; }));
  EXPECT_EQ(Tile(window, kAichi), "愛知県: 交信のみ");
  EXPECT_EQ(NewList(window).TickedRows(), Rows{1});
}

TEST_F(AwardWindowTest, EnterAndDoubleClickSelectTheRowInTheMainListAndClose) {
  Start();
  ASSERT_TRUE(List().SelectOnly(0));
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(cwtest::BringToForeground(window));
  cwtest::FocusControl(window, IDC_AWARD_NEW_LIST);
  ASSERT_TRUE(NewList(window).SelectOnly(2));  // JA2GGG, record 8
  PressKey(VK_RETURN);
  ASSERT_TRUE(Gone(window));
  EXPECT_TRUE(WaitUntil([&] { return List().Selected() == Rows{kRowOfRecord8}; }));
  EXPECT_EQ(List().Focused(), kRowOfRecord8);
  EXPECT_TRUE(List().TickedRows().empty()) << "Enter chooses, it does not tick";

  // Again from the list's menu (its access key), then a double click.
  ASSERT_TRUE(cwtest::BringToForeground(Main()));
  cwtest::FocusControl(Main(), IDC_LIST);
  PressKey(VK_APPS);
  ASSERT_TRUE(WaitUntil([] { return cwtest::OpenPopupMenu() != nullptr; }));
  PressKey('W');
  window = WaitForTally();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(NewList(window).DoubleClick(0));  // JA2CCC, record 3
  ASSERT_TRUE(Gone(window));
  EXPECT_TRUE(WaitUntil([&] { return List().Selected() == Rows{kRowOfRecord3}; }));
}

TEST_F(AwardWindowTest, CtrlCCopiesTheNewRowsAsTabSeparatedText) {
  Start();
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  ASSERT_TRUE(cwtest::BringToForeground(window));
  cwtest::FocusControl(window, IDC_AWARD_NEW_LIST);
  PressKey('C', true);
  ASSERT_TRUE(WaitUntil([] { return !cwtest::ClipboardText().empty(); }));
  EXPECT_EQ(cwtest::ClipboardText(),
            "No\tCall\tDate\tFreq\tMode\t新\r\n"
            "3\tJA2CCC\t26/12/01\t7\tCW\tWAJA 愛知県, JCC 2001\r\n"
            "4\tW1AW\t26/12/01\t7\tCW\tDXCC United States\r\n"
            "8\tJA2GGG\t26/12/01\t7\tCW\tWAJA 愛知県, JCC 2001\r\n");
}

TEST_F(AwardWindowTest, AwardMarksStarLeavesLMarkedContactsUnconfirmedAndAnLTickAddsNothing) {
  Start("[Aplication]\r\nAWARDMARKS=*\r\n");
  // Read at start, as the find box's: an edit while the program runs waits for the next start.
  cwtest::WriteFileBytes(folder_.File("CardWatch.ini"), "[Aplication]\r\nAWARDMARKS=\r\n");
  cwtest::SetControlText(Main(), IDC_RECEIPT_MARK, "L");
  ASSERT_TRUE(List().Tick(kRowOfRecord3));
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Summary(window),
            (Strings{"DXCC: 確認 1 / 交信 2", "WAJA: 確認 1 / 47", "JCC: 確認 1 / 交信 3", "JCG: 確認 0 / 交信 1"}))
      << "no (データ更新で +...) either: the L the update would write does not count";
  EXPECT_EQ(NewList(window).Rows(), (std::vector<Strings>{NewRow("4", "W1AW", "DXCC United States"),
                                                         NewRow("6", "JA3EEE", "WAJA 大阪府, JCG 25001"),
                                                         NewRow("8", "JA2GGG", "WAJA 愛知県, JCC 2001")}));
  EXPECT_EQ(Tile(window, kOsaka), "大阪府: 交信のみ");
  EXPECT_EQ(Tile(window, kAichi), "愛知県: 交信のみ");
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(Gone(window));

  // A * typed instead: the ticked row counts.
  cwtest::SetControlText(Main(), IDC_RECEIPT_MARK, "*");
  window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Summary(window)[1], "WAJA: 確認 1 / 47（データ更新で +1）");
  EXPECT_EQ(Tile(window, kAichi), "愛知県: チェックで確認");
}

TEST_F(AwardWindowTest, ALogThatCannotBeOpenedOrReadWholeIsSaidAndNothingIsShown) {
  Start();
  const struct {
    const char* control;
    const char* message;
  } cases[] = {
      {"fail_open=*\r\n", "ORIVELが起動中であれば終了して下さい"},
      {"fail_read_from=5\r\n", "レコード5が読めないため、アワード状況を集計できませんでした"},
  };
  for (const auto& c : cases) {
    cwtest::WriteControl(c.control);
    PostMessageA(Main(), WM_SYSCOMMAND, IDM_AWARDS, 0);
    EXPECT_EQ(program_.AnswerMessageBox(), c.message) << c.control;
    EXPECT_TRUE(WaitUntil([&] { return program_.FindDialog(kAwardCaption) == nullptr; })) << c.control;
    EXPECT_EQ(List().Count(), kListedRows) << c.control;
  }
  // The log readable again: the window opens as ever.
  cwtest::WriteControl("");
  EXPECT_NE(Open(), nullptr);
}

TEST_F(AwardWindowTest, EscDuringALongWalkClosesWithNothingHalfCountedAndTheLogClosed) {
  // Each read waits a millisecond, so that the walk outlasts half a second
  // however fast the machine: the progress shows.
  constexpr int kRecords = 5000;
  std::vector<cwtest::LogLine> log(kRecords, Record("JA1ZZZ", "J *", "1001"));
  log.back() = Record("W1AW", "J *", "");
  cwtest::WriteLog(log);
  ASSERT_TRUE(program_.StartCardWatch(folder_.Path()));
  cwtest::WriteControl("read_wait_ms=1\r\n");
  cwtest::EnableTrace();
  PostMessageA(Main(), WM_SYSCOMMAND, IDM_AWARDS, 0);
  HWND window = program_.WaitForDialog(kAwardCaption);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(GetDlgItem(window, IDC_AWARD_PROGRESS)) != FALSE; }));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_AWARD_CANCEL)));
  EXPECT_EQ(ControlText(window, IDC_AWARD_CANCEL), "キャンセル");
  for (int id : kSummaryIds) EXPECT_EQ(ControlText(window, id), "") << "nothing is shown while the walk runs";
  ASSERT_TRUE(cwtest::BringToForeground(window));
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(Gone(window));
  // The walk stopped short of the end, and closed the log and released the library.
  const Strings calls = cwtest::TraceCalls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(Strings(calls.end() - 2, calls.end()), (Strings{"OrivelClose", "detach"}));
  EXPECT_LT(calls.size(), static_cast<std::size_t>(kRecords)) << "the walk went on to the end";
  EXPECT_EQ(program_.FindOtherDialog(), nullptr);
}

}  // namespace
