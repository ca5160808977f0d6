// The real CardWatch.exe, started in a scratch folder with the stand-in
// library and a log, driven from this process like an operator would.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "remote_dialog.h"
#include "res/messages.h"
#include "res/resource.h"
#include "orvwin_process.h"
#include "test_support.h"

namespace {

using cwtest::Contact;
using cwtest::ControlText;
using cwtest::LogLine;
using cwtest::RemoteList;
using Strings = std::vector<std::string>;

constexpr int kColumns = 12;
constexpr int kCallColumn = 2;
constexpr char kBoxCaption[] = "CardWatch";  // the program file's base name
constexpr char kAboutCaption[] = "CardWatchのﾊﾞｰｼﾞｮﾝ情報";

// Six records: two received, one N-marked; the rest are listed.
std::vector<LogLine> SixContacts() {
  return {Contact("JA1AAA", "J  "), Contact("JA1BBB", "J *"), Contact("JA1CCC", "N  "),
          Contact("JA1DDD", "J  "), Contact("JA1EEE", "J R"), Contact("JA1FFF", "J  ")};
}

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.CopyFromBin("CardWatch.exe");
    folder_.CopyFromBin();
    cwtest::WriteLog(SixContacts());
  }

  // Starts the program and waits for its main dialog.
  void Start() {
    ASSERT_TRUE(program_.StartCardWatch(folder_.Path()));
    ASSERT_NE(program_.Main(), nullptr);
  }
  HWND Main() const { return program_.Main(); }
  RemoteList List() const { return RemoteList(program_, GetDlgItem(Main(), IDC_LIST)); }

  // Types the start record and presses search; waits for the count box to show `count`.
  bool SearchFrom(const std::string& start, const std::string& count) {
    return cwtest::SearchFrom(Main(), start, count);
  }

  cwtest::ScratchFolder folder_;
  cwtest::RemoteProgram program_;  // after the folder: the program ends before the folder goes
};

TEST_F(EndToEndTest, StartsWithTheRecordCountInTheStartBox) {
  Start();
  DWORD pid = 0;
  GetWindowThreadProcessId(Main(), &pid);
  EXPECT_EQ(pid, program_.ProcessId());
  EXPECT_EQ(program_.FindOtherDialog(), nullptr);  // no message at start-up
  EXPECT_EQ(ControlText(Main(), IDC_START_RECORD), "6");
  EXPECT_EQ(ControlText(Main(), IDC_SHOWN_COUNT), "");
  EXPECT_TRUE(cwtest::IsChecked(Main(), IDC_HIDE_N));
  EXPECT_EQ(List().Count(), 0);
  EXPECT_EQ(List().ColumnCount(), kColumns);
  EXPECT_EQ(List().ColumnWidth(kCallColumn), 94);  // no settings file: the default
}

TEST_F(EndToEndTest, ColumnWidthsComeFromTheSettingsFileBesideTheProgram) {
  cwtest::WriteFileBytes(folder_.File("CardWatch.ini"), "[Aplication]\r\nCOLUMN2=150\r\n");
  Start();
  EXPECT_EQ(List().ColumnWidth(kCallColumn), 150);
  EXPECT_EQ(List().ColumnWidth(kCallColumn + 1), 78);
}

struct StartFailure {
  const char* name;
  bool library;
  const char* control;
  const char* message;
};
// Names the case in test listings.
void PrintTo(const StartFailure& c, std::ostream* os) { *os << c.name; }

class StartFailureTest : public EndToEndTest, public ::testing::WithParamInterface<StartFailure> {};

TEST_P(StartFailureTest, MessageThenTheDialogWithAnEmptyStartBox) {
  if (!GetParam().library) DeleteFileA(folder_.File("orivel50.dll").c_str());
  cwtest::WriteControl(GetParam().control);
  // The box comes during the dialog's initialisation, before the dialog shows.
  ASSERT_TRUE(program_.Start(folder_.File("CardWatch.exe"), folder_.Path()));
  HWND box = program_.WaitForOtherDialog();
  ASSERT_NE(box, nullptr);
  char caption[64] = {};
  GetWindowTextA(box, caption, sizeof caption);
  EXPECT_STREQ(caption, kBoxCaption);
  EXPECT_EQ(program_.AnswerMessageBox(), GetParam().message);

  ASSERT_NE(program_.WaitForMain(), nullptr);
  EXPECT_EQ(ControlText(Main(), IDC_START_RECORD), "");
  EXPECT_EQ(List().ColumnCount(), kColumns);
  EXPECT_TRUE(cwtest::IsChecked(Main(), IDC_HIDE_N));
  EXPECT_EQ(program_.FindOtherDialog(), nullptr);  // one message only
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartFailureTest,
    ::testing::Values(StartFailure{"NoLibrary", false, "", cw::msg::kLibraryMissing},
                      StartFailure{"LockedLog", true, "fail_open=*\r\n", cw::msg::kQuitOrivel}),
    [](const ::testing::TestParamInfo<StartFailure>& info) { return std::string(info.param.name); });

TEST_F(EndToEndTest, SearchFillsTheListAndTheCount) {
  Start();
  ASSERT_TRUE(SearchFrom("1", "3"));
  EXPECT_EQ(program_.FindOtherDialog(), nullptr);
  const std::vector<Strings> rows = List().Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (Strings{"     1", "J", "JA1AAA", "26/12/01", "1230", "599", "599", "   7", "CW", "100110",
                              "TARO", "TOKYO"}));
  EXPECT_EQ(List().Column(kCallColumn), (Strings{"JA1AAA", "JA1DDD", "JA1FFF"}));
  for (int row = 0; row < 3; ++row) EXPECT_FALSE(List().Ticked(row));

  // Clearing the hide-N box lists the N-marked record too.
  cwtest::Click(Main(), IDC_HIDE_N);
  ASSERT_TRUE(cwtest::WaitUntil([&] { return !cwtest::IsChecked(Main(), IDC_HIDE_N); }));
  ASSERT_TRUE(SearchFrom("1", "4"));
  EXPECT_EQ(List().Column(kCallColumn), (Strings{"JA1AAA", "JA1CCC", "JA1DDD", "JA1FFF"}));
}

struct SearchFailure {
  const char* name;
  const char* startText;
  const char* controlAfterStart;  // written once the program is up
  bool removeLibrary;             // taken away once the program is up
  const char* message;
};
// Names the case in test listings.
void PrintTo(const SearchFailure& c, std::ostream* os) { *os << c.name; }

class SearchFailureTest : public EndToEndTest, public ::testing::WithParamInterface<SearchFailure> {};

TEST_P(SearchFailureTest, MessageEmptyListAndTheOldCount) {
  const SearchFailure& c = GetParam();
  Start();
  ASSERT_TRUE(SearchFrom("1", "3"));
  if (c.controlAfterStart[0] != '\0') cwtest::WriteControl(c.controlAfterStart);
  if (c.removeLibrary) {
    ASSERT_TRUE(DeleteFileA(folder_.File("orivel50.dll").c_str()));
  }

  cwtest::SetControlText(Main(), IDC_START_RECORD, c.startText);
  cwtest::Click(Main(), IDC_SEARCH);
  EXPECT_EQ(program_.AnswerMessageBox(), c.message);
  EXPECT_EQ(List().Count(), 0);
  EXPECT_EQ(ControlText(Main(), IDC_SHOWN_COUNT), "3");
  EXPECT_EQ(program_.FindOtherDialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchFailureTest,
    ::testing::Values(SearchFailure{"NotANumber", "abc", "", false, cw::msg::kBadRecord},
                      SearchFailure{"Zero", "0", "", false, cw::msg::kBadRecord},
                      SearchFailure{"BeyondTheLog", "7", "", false, cw::msg::kBadRecord},
                      SearchFailure{"LockedLog", "1", "fail_open=*\r\n", false, cw::msg::kQuitOrivel},
                      SearchFailure{"NoLibrary", "1", "", true, cw::msg::kLibraryMissing}),
    [](const ::testing::TestParamInfo<SearchFailure>& info) { return std::string(info.param.name); });

TEST_F(EndToEndTest, AboutBoxFromTheSystemMenu) {
  Start();
  PostMessageA(Main(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
  HWND about = program_.WaitForOtherDialog();
  ASSERT_NE(about, nullptr);
  char caption[64] = {};
  GetWindowTextA(about, caption, sizeof caption);
  EXPECT_STREQ(caption, kAboutCaption);
  cwtest::Click(about, IDOK);
  EXPECT_TRUE(cwtest::WaitUntil([about] { return !IsWindow(about); }));
  EXPECT_TRUE(program_.Running());
}

TEST_F(EndToEndTest, EscapeEndsTheProgram) {
  Start();
  PostMessageA(Main(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  ASSERT_TRUE(program_.WaitForExit());
  EXPECT_EQ(program_.ExitCode(), 0u);
}

// The remote helpers that the update, sort and double-click runs build on.

TEST_F(EndToEndTest, TickedRowIsUpdatedAndRemoved) {
  Start();
  ASSERT_TRUE(SearchFrom("1", "3"));
  ASSERT_TRUE(List().Tick(1));
  EXPECT_TRUE(List().Ticked(1));
  cwtest::SetControlText(Main(), IDC_RECEIPT_MARK, "*");
  cwtest::Click(Main(), IDC_UPDATE);
  EXPECT_EQ(program_.AnswerMessageBox(), "1個のQSLカード受領を更新しました");
  EXPECT_TRUE(cwtest::WaitUntil([&] { return ControlText(Main(), IDC_SHOWN_COUNT) == "2"; }));
  EXPECT_EQ(List().Column(kCallColumn), (Strings{"JA1AAA", "JA1FFF"}));
}

TEST_F(EndToEndTest, HeaderClickSortsDescendingFirst) {
  Start();
  ASSERT_TRUE(SearchFrom("1", "3"));
  ASSERT_TRUE(List().ClickHeader(0));
  EXPECT_TRUE(cwtest::WaitUntil([&] { return List().Text(0, 0) == "     6"; }));
  EXPECT_EQ(List().Column(0), (Strings{"     6", "     4", "     1"}));
}

TEST_F(EndToEndTest, DoubleClickWithoutOrivelSaysSo) {
  Start();
  ASSERT_TRUE(SearchFrom("1", "3"));
  ASSERT_TRUE(List().SelectOnly(0));
  ASSERT_TRUE(List().DoubleClick(0));
  EXPECT_EQ(program_.AnswerMessageBox(), cw::msg::kOrivelNotRunning);
}

// Update, sort and hand-over as an operator runs them, one after the other.

// The QSL field of record n (1-based) as the log file holds it.
std::string QslInLog(int recordNumber) {
  const Strings lines = cwtest::ReadLines("orivel.ovd");
  std::string line = lines[static_cast<std::size_t>(recordNumber - 1)];
  for (int field = 0; field < 4; ++field) line.erase(0, line.find('\t') + 1);
  return line.substr(0, line.find('\t'));
}

TEST_F(EndToEndTest, UpdateAfterASortMarksTheTickedRecordsOnly) {
  Start();
  ASSERT_TRUE(SearchFrom("1", "3"));  // records 1, 4 and 6
  ASSERT_TRUE(List().ClickHeader(0));  // descending: 6, 4, 1
  ASSERT_TRUE(cwtest::WaitUntil([&] { return List().Text(0, 0) == "     6"; }));
  ASSERT_TRUE(List().Tick(0));
  ASSERT_TRUE(List().Tick(2));
  cwtest::SetControlText(Main(), IDC_RECEIPT_MARK, "J");
  cwtest::Click(Main(), IDC_UPDATE);
  EXPECT_EQ(program_.AnswerMessageBox(), "2個のQSLカード受領を更新しました");
  ASSERT_TRUE(cwtest::WaitUntil([&] { return ControlText(Main(), IDC_SHOWN_COUNT) == "1"; }));
  EXPECT_EQ(List().Column(0), (Strings{"     4"}));
  EXPECT_FALSE(List().Ticked(0));
  EXPECT_EQ(QslInLog(1), "J J");
  EXPECT_EQ(QslInLog(4), "J  ");
  EXPECT_EQ(QslInLog(6), "J J");
  // A new search lists only what is still unreceived.
  EXPECT_TRUE(SearchFrom("1", "1"));
}

TEST_F(EndToEndTest, RefusedWriteStaysListedAndIsReported) {
  cwtest::WriteControl("refuse_write=4\r\n");
  Start();
  ASSERT_TRUE(SearchFrom("1", "3"));
  for (int row = 0; row < 3; ++row) ASSERT_TRUE(List().Tick(row));
  cwtest::SetControlText(Main(), IDC_RECEIPT_MARK, "*");
  cwtest::Click(Main(), IDC_UPDATE);
  EXPECT_EQ(program_.AnswerMessageBox(), "2個のQSLカード受領を更新しました");
  EXPECT_EQ(program_.AnswerMessageBox(), "1個のQSLカード受領を更新できませんでした");
  ASSERT_TRUE(cwtest::WaitUntil([&] { return ControlText(Main(), IDC_SHOWN_COUNT) == "1"; }));
  EXPECT_EQ(List().Column(kCallColumn), (Strings{"JA1DDD"}));
  EXPECT_TRUE(List().Ticked(0));
  EXPECT_EQ(QslInLog(4), "J  ");
}

TEST_F(EndToEndTest, UpdateRefusesAMissingMarkWithoutTouchingTheLog) {
  Start();
  ASSERT_TRUE(SearchFrom("1", "3"));
  ASSERT_TRUE(List().Tick(0));
  const std::string before = cwtest::ReadFileBytes("orivel.ovd");
  cwtest::Click(Main(), IDC_UPDATE);
  EXPECT_EQ(program_.AnswerMessageBox(), cw::msg::kEnterMark);
  EXPECT_EQ(List().Count(), 3);
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), before);
}

TEST_F(EndToEndTest, DoubleClickHandsTheCallToTheOrivelWindow) {
  cwtest::WriteLog({Contact("JA1ABCD /P", "J  "), Contact("W1AW", "J  ")});
  cwtest::OrvwinProcess orivel("--hidden");
  ASSERT_TRUE(orivel.WaitReady());
  Start();
  ASSERT_TRUE(SearchFrom("1", "2"));
  ASSERT_TRUE(List().SelectOnly(0));
  ASSERT_TRUE(List().DoubleClick(0));
  const std::string record = cwtest::OrvwinProcess::RecordPath();
  ASSERT_TRUE(cwtest::WaitUntil([&] { return cwtest::ReadLines(record).size() == 7; }));
  char sender[32];
  std::snprintf(sender, sizeof sender, "sender=0x%08llX",
                static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(Main())));
  const Strings lines = cwtest::ReadLines(record);
  EXPECT_EQ(lines[1], std::string("dwData=0x00020010 cb=6 bytes=4A4131414243 ") + sender);
  EXPECT_EQ(lines[2], std::string("dwData=0x00030000 cb=6 bytes=4A4131414243 ") + sender);
  EXPECT_EQ(lines[6], std::string("dwData=0x00000007 cb=1 bytes=20 ") + sender);
  EXPECT_EQ(program_.FindOtherDialog(), nullptr) << "no message when ORIVEL is there";
}

}  // namespace
