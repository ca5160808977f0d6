// The real CardWatch.exe, started in a scratch folder with the stand-in
// library and a log, driven from this process like an operator would.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "remote_dialog.h"
#include "hostlog/host_link.h"
#include "res/messages.h"
#include "res/resource.h"
#include "orvwin_process.h"
#include "settings/ini_settings.h"
#include "settings/setting_access.h"
#include "test_list_host.h"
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
// The system's folder picker reads the shell's folders before it shows: on
// the emulated machine that takes far longer than a message box.
constexpr DWORD kPickerTimeoutMs = 60000;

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

  // Ticks the rows, types the mark and presses update; the message box's text.
  std::string UpdateRows(const std::vector<int>& rows, const std::string& mark) {
    for (int row : rows) {
      if (!List().Tick(row)) return "<row " + std::to_string(row) + " not ticked>";
    }
    cwtest::SetControlText(Main(), IDC_RECEIPT_MARK, mark);
    cwtest::Click(Main(), IDC_UPDATE);
    return program_.AnswerMessageBox();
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

// A settings file as an operator's editor or a damaged disk may leave it:
// start-up goes on, and each column is as wide as a list view makes the
// figure the program's accessor reads from the key's text (its leading
// number), where that figure is a width at all: below 0 or beyond the
// widest, the default.
class HandEditedSettingsTest : public EndToEndTest, public ::testing::WithParamInterface<cwtest::SettingsFileCase> {};
TEST_P(HandEditedSettingsTest, StartsAndSizesTheColumnsAsTheAccessorReadsThem) {
  const std::string settings = folder_.File("CardWatch.ini");
  cwtest::WriteFileBytes(settings, GetParam().bytes);
  cw::CIniSettings store(folder_.File("CardWatch.exe").c_str());
  std::vector<std::string> texts;
  std::vector<int> expected;
  for (int column = 0; column < kColumns; ++column) {
    const char* key = cw::kColumnWidthKeys[column].name;
    char text[cw::kSettingsTextSize] = {};
    GetPrivateProfileStringA("Aplication", key, "", text, sizeof text, settings.c_str());
    texts.push_back(text);
    const std::optional<int> figure = cw::ReadFigure(store, cw::kColumnWidthKeys[column]);
    ASSERT_TRUE(figure.has_value()) << key << ": every column has a default";
    expected.push_back(*figure);
  }
  cwtest::TestListHost reference(expected);

  Start();
  EXPECT_EQ(program_.FindOtherDialog(), nullptr);
  EXPECT_EQ(ControlText(Main(), IDC_START_RECORD), "6");
  ASSERT_EQ(List().ColumnCount(), kColumns);
  for (int column = 0; column < kColumns; ++column) {
    EXPECT_EQ(List().ColumnWidth(column), reference.List().GetColumnWidth(column))
        << "column " << column << ", its text \"" << texts[static_cast<std::size_t>(column)] << "\"";
  }
  EXPECT_TRUE(SearchFrom("1", "3"));
  std::vector<int> shown;
  for (int column = 0; column < kColumns; ++column) shown.push_back(List().ColumnWidth(column));
  EXPECT_TRUE(program_.Close());
  // Closing writes each width as the list had it, and the file reads back so.
  cw::CIniSettings after(folder_.File("CardWatch.exe").c_str());
  for (int column = 0; column < kColumns; ++column) {
    EXPECT_EQ(after.ReadInt(cw::kColumnWidthKeys[column].name), shown[static_cast<std::size_t>(column)])
        << "column " << column;
    EXPECT_EQ(cw::ReadFigure(after, cw::kColumnWidthKeys[column]), shown[static_cast<std::size_t>(column)])
        << "column " << column;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HandEditedSettingsTest, ::testing::ValuesIn(cwtest::HandEditedSettingsFiles()),
                         [](const ::testing::TestParamInfo<cwtest::SettingsFileCase>& info) {
                           return std::string(info.param.name);
                         });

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
  if (!GetParam().library) {
    // No library and no key naming ORIVEL's folder: the system's folder picker asks for it; Cancel.
    HWND picker = program_.WaitForDialog(cw::msg::kChooseOrivelFolder, kPickerTimeoutMs);
    ASSERT_NE(picker, nullptr);
    PostMessageA(picker, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(cwtest::WaitUntil([&] { return !IsWindow(picker); }, kPickerTimeoutMs));
    EXPECT_FALSE(cwtest::FileExists(folder_.File("CardWatch.ini"))) << "Cancel writes nothing";
  }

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
  EXPECT_EQ(UpdateRows({0, 2}, "J"), "2個のQSLカード受領を更新しました");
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

TEST_F(EndToEndTest, ContactAddedInOrivelAfterTheSearchKeepsTheMarksOut) {
  Start();
  ASSERT_TRUE(SearchFrom("1", "3"));  // records 1, 4 and 6
  // ORIVEL adds a contact at the start: every record number moves up by one.
  std::vector<LogLine> shifted = SixContacts();
  shifted.insert(shifted.begin(), Contact("JA1NEW", "J  "));
  cwtest::WriteLog(shifted);
  const std::string before = cwtest::ReadFileBytes("orivel.ovd");
  ASSERT_TRUE(List().Tick(0));
  ASSERT_TRUE(List().Tick(2));
  cwtest::SetControlText(Main(), IDC_RECEIPT_MARK, "*");
  cwtest::Click(Main(), IDC_UPDATE);
  EXPECT_EQ(program_.AnswerMessageBox(), "2個のQSLカード受領を更新できませんでした");
  EXPECT_EQ(program_.AnswerMessageBox(), cw::msg::kLogChangedSinceSearch);
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), before);
  EXPECT_EQ(List().Count(), 3);
  EXPECT_TRUE(List().Ticked(0));
  EXPECT_FALSE(List().Ticked(1));
  EXPECT_TRUE(List().Ticked(2));
  EXPECT_EQ(ControlText(Main(), IDC_SHOWN_COUNT), "3");
}

TEST_F(EndToEndTest, UnreadableRecordEndsTheSearchWithAWord) {
  std::vector<LogLine> eight;
  for (int i = 1; i <= 8; ++i) eight.push_back(Contact("JA1X" + std::to_string(i), "J  "));
  cwtest::WriteLog(eight);
  Start();
  cwtest::WriteControl("fail_read_from=6\r\n");
  cwtest::SetControlText(Main(), IDC_START_RECORD, "1");
  cwtest::Click(Main(), IDC_SEARCH);
  EXPECT_EQ(program_.AnswerMessageBox(), "レコード6が読めないため、検索をそこで終えました");
  EXPECT_EQ(List().Column(kCallColumn), (Strings{"JA1X1", "JA1X2", "JA1X3", "JA1X4", "JA1X5"}));
  EXPECT_EQ(ControlText(Main(), IDC_SHOWN_COUNT), "5");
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
  const std::string sender = cwtest::SenderField(Main());
  const Strings lines = cwtest::ReadLines(record);
  EXPECT_EQ(lines[1], std::string("dwData=0x00020010 cb=6 bytes=4A4131414243 ") + sender);
  EXPECT_EQ(lines[2], std::string("dwData=0x00030000 cb=6 bytes=4A4131414243 ") + sender);
  EXPECT_EQ(lines[6], std::string("dwData=0x00000007 cb=1 bytes=20 ") + sender);
  EXPECT_EQ(program_.FindOtherDialog(), nullptr) << "no message when ORIVEL is there";
}

TEST_F(EndToEndTest, HungOrivelWindowDoesNotFreezeCardWatch) {
  cwtest::OrvwinProcess orivel("--hidden --hang-after 1");
  ASSERT_TRUE(orivel.WaitReady());
  Start();
  ASSERT_TRUE(SearchFrom("1", "3"));
  ASSERT_TRUE(List().SelectOnly(0));
  ASSERT_TRUE(List().DoubleClick(0));
  // The box comes once the hand-over has waited its time for the first message.
  EXPECT_EQ(program_.AnswerMessageBox(cw::kHandOverTimeoutMs + cwtest::kRemoteTimeoutMs), cw::msg::kOrivelNotResponding);
  EXPECT_EQ(cwtest::ReadLines(cwtest::OrvwinProcess::RecordPath()).size(), 2u) << "ready and the first message only";
  // CardWatch answers again: another search runs (and clears the tick, once
  // the operator has said it may).
  ASSERT_TRUE(List().Tick(0));
  cwtest::Click(Main(), IDC_SEARCH);
  EXPECT_EQ(program_.AnswerMessageBox(cwtest::kRemoteTimeoutMs, IDYES),
            "チェックした1件はまだ書き込まれていません。破棄しますか");
  EXPECT_TRUE(cwtest::WaitUntil([&] { return List().Count() == 3 && !List().Ticked(0); }));
  orivel.Kill();
}

TEST_F(EndToEndTest, UndoOfTheLastUpdateAfterARestart) {
  const std::string original = cwtest::ReadFileBytes("orivel.ovd");
  {
    cwtest::RemoteProgram first;
    ASSERT_TRUE(first.StartCardWatch(folder_.Path()));
    const RemoteList list(first, GetDlgItem(first.Main(), IDC_LIST));
    cwtest::SetControlText(first.Main(), IDC_START_RECORD, "1");
    cwtest::Click(first.Main(), IDC_SEARCH);
    ASSERT_TRUE(cwtest::WaitUntil([&] { return list.Count() == 3; }));  // records 1, 4 and 6
    ASSERT_TRUE(list.Tick(0));
    ASSERT_TRUE(list.Tick(2));
    cwtest::SetControlText(first.Main(), IDC_RECEIPT_MARK, "*");
    cwtest::Click(first.Main(), IDC_UPDATE);
    EXPECT_EQ(first.AnswerMessageBox(), "2個のQSLカード受領を更新しました");
    ASSERT_TRUE(first.Close());
  }
  ASSERT_NE(cwtest::ReadFileBytes("orivel.ovd"), original);

  // A new run knows the last update from the journal beside the log.
  Start();
  PostMessageA(Main(), WM_SYSCOMMAND, IDM_UNDO_UPDATE, 0);
  EXPECT_EQ(program_.AnswerMessageBox(cwtest::kRemoteTimeoutMs, IDYES), cwtest::UndoQuestion("CardWatch.journal", 2));
  EXPECT_EQ(program_.AnswerMessageBox(), "2個の受領マークを取り消しました");
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), original);
  // The batch is given back: the list it was made from, its two rows ticked again.
  const RemoteList list(program_, GetDlgItem(Main(), IDC_LIST));
  EXPECT_TRUE(cwtest::WaitUntil([&] { return list.Count() == 3; })) << "records 1, 4 and 6 are listed again";
  EXPECT_EQ(list.TickedRows(), (std::vector<int>{0, 2}));
  EXPECT_EQ(cwtest::ControlText(Main(), IDC_START_RECORD), "1");
  // The undo is on record: the second time nothing is asked (sent: it
  // returns once handled, and would not in time had it asked anything).
  DWORD_PTR result = 0;
  EXPECT_NE(SendMessageTimeoutA(Main(), WM_SYSCOMMAND, IDM_UNDO_UPDATE, 0, SMTO_NORMAL, 5000, &result), 0);
  EXPECT_EQ(program_.FindOtherDialog(), nullptr);
  EXPECT_EQ(list.TickedRows(), (std::vector<int>{0, 2}));
  for (int row : {0, 2}) ASSERT_TRUE(list.Tick(row, false));  // nothing to ask at the close
}

// Records from a damaged log: record 4 (JA1DDD, listed between records 1
// and 6) reads as the stand-in's switch makes it.

struct OddRecord {
  const char* name;
  const char* control;
  Strings row;  // the odd row's cells; empty: the list converts its bytes, only No is compared
};
// Names the case in test listings.
void PrintTo(const OddRecord& c, std::ostream* os) { *os << c.name; }

std::string Filled(const std::string& text, std::size_t length) { return text + std::string(length - text.size(), '#'); }
constexpr std::size_t kCellMax = 255;  // what a cell shows of a longer text

const Strings kFirstRow = {"     1", "J", "JA1AAA", "26/12/01", "1230", "599", "599", "   7", "CW", "100110", "TARO", "TOKYO"};
const Strings kLastRow = {"     6", "J", "JA1FFF", "26/12/01", "1230", "599", "599", "   7", "CW", "100110", "TARO", "TOKYO"};

// The log with the receipt mark written into the listed records (1-based).
std::string WithMarks(std::string log, const std::vector<int>& records, char mark) {
  for (int record : records) {
    std::size_t at = 0;
    for (int line = 1; line < record; ++line) at = log.find('\n', at) + 1;
    for (int field = 0; field < 4; ++field) at = log.find('\t', at) + 1;
    log[at + 2] = mark;
  }
  return log;
}

class OddRecordTest : public EndToEndTest, public ::testing::WithParamInterface<OddRecord> {};

TEST_P(OddRecordTest, ShowsEveryRowAndWritesOnlyTheTickedRecords) {
  const OddRecord& c = GetParam();
  cwtest::WriteControl(c.control);
  const std::string before = cwtest::ReadFileBytes("orivel.ovd");
  Start();
  ASSERT_TRUE(SearchFrom("1", "3"));
  EXPECT_EQ(program_.FindOtherDialog(), nullptr);
  const std::vector<Strings> rows = List().Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], kFirstRow);
  EXPECT_EQ(rows[2], kLastRow);
  if (c.row.empty()) {
    EXPECT_EQ(rows[1][0], "     4");
  } else {
    EXPECT_EQ(rows[1], c.row);
  }

  // Every sortable column, then No: descending, 6, 4, 1.
  for (int column : {7, 8, 9, 0}) ASSERT_TRUE(List().ClickHeader(column));  // Freq, Mode, Code, No
  ASSERT_TRUE(cwtest::WaitUntil([&] { return List().Column(0) == Strings{"     6", "     4", "     1"}; }));
  EXPECT_EQ(UpdateRows({1, 2}, "*"), "2個のQSLカード受領を更新しました");
  ASSERT_TRUE(cwtest::WaitUntil([&] { return ControlText(Main(), IDC_SHOWN_COUNT) == "1"; }));
  EXPECT_EQ(List().Column(0), (Strings{"     6"}));
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), WithMarks(before, {1, 4}, '*'));
  EXPECT_TRUE(program_.Running());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddRecordTest,
    ::testing::Values(
        OddRecord{"AddressesHoldZero", "zero_address=4\r\n",
                  {"     4", "J", "JA1DDD", "26/12/01", "1230", "599", "", "", "", "100110", "", ""}},
        OddRecord{"TextsWithoutNul", "unterminated=4\r\n",
                  {"     4", "J", Filled("JA1DDD", 21), Filled("26/12/01", 9), Filled("1230", 7), Filled("599", kCellMax),
                   "599", "   7", "CW", Filled("100110", 14), "TARO", "TOKYO"}},
        OddRecord{"LongAddressedTexts", "long_texts=4\r\n",
                  {"     4", "J", "JA1DDD", "26/12/01", "1230", "599", Filled("599", kCellMax), Filled("7", kCellMax),
                   Filled("CW", kCellMax), "100110", Filled("TARO", kCellMax), Filled("TOKYO", kCellMax)}},
        OddRecord{"BytesOfEveryValue", "every_byte=4\r\n", {}},
        OddRecord{"AllAtOnce", "zero_address=4\r\nunterminated=4\r\nevery_byte=4\r\n", {}}),
    [](const ::testing::TestParamInfo<OddRecord>& info) { return std::string(info.param.name); });

}  // namespace
