// Ticking rows from a confirmation file with the real CardWatch.exe: a log
// converted from a real ADIF log, and a confirmation file made from the same
// log's contacts, picked in the system's file dialog; then the usual update
// and its undo.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "confirm/band.h"
#include "remote_dialog.h"
#include "res/messages.h"
#include "res/resource.h"
#include "test_support.h"

namespace {

using cwtest::RemoteList;
using cwtest::WaitUntil;
using Strings = std::vector<std::string>;

constexpr char kReportCaption[] = "確認ファイルからチェック";
// The explorer-style file dialog's file name box (cmb13 of its template).
constexpr int kFileNameBox = 0x047C;
constexpr int kNoColumn = 0;
constexpr std::size_t kCallField = 0, kDateField = 1, kTimeField = 2, kQslField = 4, kFreqField = 7, kModeField = 8;
constexpr std::size_t kPicks = 40;

Strings Fields(const std::string& line) { return cwtest::LogFields(line); }

bool Unreceived(const std::string& qsl) { return qsl.size() < 3 || qsl[2] == ' '; }

std::string Field(const char* name, const std::string& value) {
  return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + value + " ";
}

// One ADIF record of a log line's contact (the log's times are UTC here).
std::string AdifRecord(const Strings& f, const std::string& call, const std::string& freq, const std::string& mode,
                       int yearOffset = 0) {
  const int year = 2000 + std::stoi(f[kDateField].substr(0, 2)) + yearOffset;
  const std::string date = std::to_string(year) + f[kDateField].substr(3, 2) + f[kDateField].substr(6, 2);
  return Field("CALL", call) + Field("QSO_DATE", date) + Field("TIME_ON", f[kTimeField]) + Field("FREQ", freq) +
         Field("MODE", mode) + "<EOR>\r\n";
}

bool PlainContact(const Strings& f) {
  if (f.size() <= kModeField || f[kCallField].empty() || f[kModeField].empty()) return false;
  const std::string& date = f[kDateField];
  if (date.size() != 8 || date[2] != '/' || date[5] != '/' || date.compare(0, 2, "50") >= 0) return false;
  if (f[kTimeField].size() != 4) return false;
  return cw::confirm::BandOfLogFreq(f[kFreqField].c_str()) != cw::confirm::kNoBand;
}

std::string Format(const char* pattern, int a, int b = 0) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

// Every line of a list box of the program, as Shift-JIS. Read in its Unicode
// form: that is the form the system carries across processes whole.
Strings ListBoxLines(HWND dialog, int id) {
  constexpr UINT kShiftJis = 932;
  const HWND box = GetDlgItem(dialog, id);
  Strings lines;
  const int count = static_cast<int>(SendMessageW(box, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(box, LB_GETTEXTLEN, i, 0);
    if (length == LB_ERR) break;
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    if (SendMessageW(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&wide[0])) == LB_ERR) break;
    wide.resize(wide.find(L'\0'));
    std::string text(wide.size() * 2 + 1, '\0');
    text.resize(static_cast<std::size_t>(WideCharToMultiByte(kShiftJis, 0, wide.c_str(), static_cast<int>(wide.size()),
                                                             &text[0], static_cast<int>(text.size()), nullptr, nullptr)));
    lines.push_back(text);
  }
  return lines;
}

class ConfirmFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.CopyFromBin("CardWatch.exe");
    folder_.CopyFromBin();
  }
  HWND Main() const { return program_.Main(); }
  RemoteList List() const { return RemoteList(program_, GetDlgItem(Main(), IDC_LIST)); }

  cwtest::ScratchFolder folder_;
  cwtest::RemoteProgram program_;
};

TEST_F(ConfirmFileTest, ARealLogsConfirmationsTickExactlyTheirRowsThenUpdateAndUndo) {
  const std::string real = cwtest::BinPath("tests\\data\\real-log.ovd");
  if (!cwtest::FileExists(real)) GTEST_SKIP() << "the real log was not converted (no ADIF sample here)";
  ASSERT_TRUE(CopyFileA(real.c_str(), folder_.File("orivel.ovd").c_str(), FALSE));
  const std::string original = cwtest::ReadFileBytes("orivel.ovd");
  const Strings lines = cwtest::ReadLines("orivel.ovd");

  // The confirmed contacts: unreceived ones of stations listed once, spread over the log.
  std::map<std::string, int> unreceivedOfCall;
  std::set<std::string> receivedCalls;
  for (const std::string& line : lines) {
    const Strings f = Fields(line);
    if (f.size() <= kQslField || f[kCallField].empty()) continue;
    if (Unreceived(f[kQslField])) {
      ++unreceivedOfCall[f[kCallField]];
    } else {
      receivedCalls.insert(f[kCallField]);
    }
  }
  std::vector<int> candidates;  // record numbers
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Strings f = Fields(lines[i]);
    if (PlainContact(f) && Unreceived(f[kQslField]) && unreceivedOfCall[f[kCallField]] == 1 &&
        f[kCallField].find('/') == std::string::npos) {
      candidates.push_back(static_cast<int>(i) + 1);
    }
  }
  ASSERT_GE(candidates.size(), kPicks);
  std::vector<int> picks;
  for (std::size_t i = 0; i < kPicks; ++i) picks.push_back(candidates[i * candidates.size() / kPicks]);
  std::string receivedOnly;  // a station whose every contact is received: read, not listed
  for (const std::string& call : receivedCalls) {
    if (unreceivedOfCall.count(call) == 0) {
      receivedOnly = call;
      break;
    }
  }
  ASSERT_FALSE(receivedOnly.empty());

  std::string adif = "Confirmations made from a real log\r\n<PROGRAMID:4>test<EOH>\r\n";
  for (std::size_t i = 0; i < picks.size(); ++i) {
    const Strings f = Fields(lines[picks[i] - 1]);
    std::string call = f[kCallField];
    if (i == 1) {  // as a portable station, in lower case
      std::transform(call.begin(), call.end(), call.begin(), [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
      call += "/p";
    }
    adif += AdifRecord(f, call, f[kFreqField], f[kModeField]);
  }
  const Strings first = Fields(lines[picks[0] - 1]), second = Fields(lines[picks[2] - 1]),
                third = Fields(lines[picks[3] - 1]), fourth = Fields(lines[picks[4] - 1]);
  adif += AdifRecord(first, first[kCallField], first[kFreqField], first[kModeField]);  // the same contact again
  adif += AdifRecord(second, second[kCallField], second[kFreqField], second[kModeField], -1);  // a year off
  const bool onTwoMetres = cw::confirm::BandOfLogFreq(third[kFreqField].c_str()) == cw::confirm::BandOfMhz(145.0);
  adif += AdifRecord(third, third[kCallField], onTwoMetres ? "7.0" : "145.0", third[kModeField]);
  adif += AdifRecord(fourth, fourth[kCallField], fourth[kFreqField], fourth[kModeField] == "CW" ? "FT8" : "CW");
  adif += AdifRecord(first, "ZZ9ZZZ", first[kFreqField], first[kModeField]);
  adif += AdifRecord(first, receivedOnly, first[kFreqField], first[kModeField]);
  adif += Field("QSO_DATE", "20240101") + Field("TIME_ON", "1200") + "<EOR>\r\n";  // no call
  adif += "<CALL:99>JA";  // the download broke off here
  cwtest::WriteFileBytes(folder_.File("confirmations.adi"), adif);

  ASSERT_TRUE(program_.StartCardWatch(folder_.Path()));
  cwtest::Click(Main(), IDC_HIDE_N);  // every unreceived card, N-marked or not
  ASSERT_TRUE(WaitUntil([&] { return !cwtest::IsChecked(Main(), IDC_HIDE_N); }));
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "3495"));

  // Ctrl+L, as the operator presses it.
  ASSERT_TRUE(cwtest::BringToForeground(Main()));
  cwtest::PressKey('L', true);
  HWND files = program_.WaitForDialog(cw::msg::kConfirmFileTitle);
  ASSERT_NE(files, nullptr);
  cwtest::SetControlText(files, kFileNameBox, folder_.File("confirmations.adi"));
  cwtest::Click(files, IDOK);
  // The first use asks for the log's time zone: UTC, as the converted log's times are.
  EXPECT_EQ(program_.AnswerMessageBox(cwtest::kRemoteTimeoutMs, IDNO),
            std::string(cw::msg::kAskLogTimeZone) + "\r\n\r\n" + cw::msg::kAskLogTimeZoneHint);

  HWND report = program_.WaitForDialog(kReportCaption);
  ASSERT_NE(report, nullptr);
  const int read = static_cast<int>(picks.size()) + 6;
  const Strings shown = ListBoxLines(report, IDC_CONFIRM_LINES);
  ASSERT_GE(shown.size(), 6u);
  EXPECT_EQ(Format(cw::msg::kConfirmReportHeadlinePattern, read, static_cast<int>(picks.size())), shown[0]);
  EXPECT_EQ(Format(cw::msg::kConfirmReadPattern, read), shown[1]);
  EXPECT_EQ(Format(cw::msg::kConfirmTickedPattern, static_cast<int>(picks.size())), shown[2]);
  EXPECT_EQ(Format(cw::msg::kConfirmKnownPattern, 2), shown[3]);
  EXPECT_EQ(Format(cw::msg::kConfirmUnmatchedPattern, 4), shown[4]);
  EXPECT_EQ(Format(cw::msg::kConfirmUnreadablePattern, 1), shown[5]);
  EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(),
                                   Format(cw::msg::kConfirmDamagedPattern, static_cast<int>(adif.size()) - 10)));
  const std::string why[] = {cw::msg::kMissTime, cw::msg::kMissBand, cw::msg::kMissMode, cw::msg::kMissNotInLog};
  const std::string calls[] = {second[kCallField], third[kCallField], fourth[kCallField], "ZZ9ZZZ"};
  const Strings unmatched(shown.end() - 4, shown.end());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(0u, unmatched[i].find(calls[i] + "\t")) << unmatched[i];
    EXPECT_EQ(unmatched[i].size() - why[i].size(), unmatched[i].rfind("\t" + why[i]) + 1) << unmatched[i];
  }
  // Ctrl+C: the unmatched ones as tab-separated text.
  ASSERT_TRUE(cwtest::BringToForeground(report));
  cwtest::PressKey('C', true);
  std::string tsv = "Call\tDate (UTC)\tTime (UTC)\tBand\tMode\tReason\r\n";
  for (const std::string& line : unmatched) tsv += line + "\r\n";
  EXPECT_TRUE(WaitUntil([&] { return cwtest::ClipboardText() == tsv; })) << cwtest::ClipboardText();
  cwtest::Click(report, IDOK);
  ASSERT_TRUE(WaitUntil([report] { return !IsWindow(report); }));

  // Exactly the confirmed contacts' rows are ticked.
  std::vector<int> tickedRecords;
  for (int row : List().TickedRows()) tickedRecords.push_back(std::stoi(List().Text(row, kNoColumn)));
  std::sort(tickedRecords.begin(), tickedRecords.end());
  EXPECT_EQ(picks, tickedRecords);
  std::string settings = cwtest::ReadFileBytes(folder_.File("CardWatch.ini"));
  EXPECT_NE(std::string::npos, settings.find("LOGTZ=UTC"));
  EXPECT_NE(std::string::npos, settings.find("ADIFPATH=" + folder_.Path()));

  // The usual update writes the operator's mark into exactly those records.
  cwtest::SetControlText(Main(), IDC_RECEIPT_MARK, "L");
  cwtest::Click(Main(), IDC_UPDATE);
  EXPECT_EQ(program_.AnswerMessageBox(), Format(cw::msg::kUpdatedPattern, static_cast<int>(picks.size())));
  const Strings after = cwtest::ReadLines("orivel.ovd");
  ASSERT_EQ(lines.size(), after.size());
  std::vector<int> changed;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] == lines[i]) continue;
    changed.push_back(static_cast<int>(i) + 1);
    EXPECT_EQ('L', Fields(after[i])[kQslField][2]);
  }
  EXPECT_EQ(picks, changed);

  // ...and its undo leaves the log byte for byte as before.
  PostMessageA(Main(), WM_SYSCOMMAND, IDM_UNDO_UPDATE, 0);
  EXPECT_EQ(program_.AnswerMessageBox(cwtest::kRemoteTimeoutMs, IDYES),
            cwtest::UndoQuestion("CardWatch.journal", static_cast<int>(picks.size())));
  EXPECT_EQ(program_.AnswerMessageBox(), Format(cw::msg::kUndonePattern, static_cast<int>(picks.size())));
  EXPECT_EQ(original, cwtest::ReadFileBytes("orivel.ovd"));
  // The rows come back ticked, as the file had ticked them.
  const cwtest::RemoteList list(program_, GetDlgItem(Main(), IDC_LIST));
  EXPECT_TRUE(cwtest::WaitUntil([&] { return list.TickedRows().size() == picks.size(); }));
  for (int row : list.TickedRows()) ASSERT_TRUE(list.Tick(row, false));  // nothing to ask at the close
}

// A small log of known calls, codes and marks: a received card of 東京都's
// city 1001; a card that gives the United States, two of its contacts, one
// city twice (by a ward), a county of 大阪府, and a card of Japan's city 1001
// again. The row of 愛知県's city 2001 is ticked before the file.
std::vector<cwtest::LogLine> AwardsLog() {
  const struct {
    const char* call;
    const char* code;
    const char* qsl;
  } contacts[] = {
      {"JA1ABC", "100110", "J *"}, {"W1AW", "", "J  "},    {"K1ABC", "", "J  "},       {"JA2AAA", "2001", "J  "},
      {"JH2XYZ", "2002", "J  "},   {"JE2QQQ", "200201", "J  "}, {"JR3BBB", "25001", "J  "}, {"JA1DEF", "1001", "J  "},
  };
  std::vector<cwtest::LogLine> log;
  int minute = 0;
  for (const auto& c : contacts) {
    cwtest::LogLine line = cwtest::Contact(c.call, c.qsl);
    line.code = c.code;
    char time[8];
    std::snprintf(time, sizeof time, "12%02d", minute++);
    line.time = time;
    log.push_back(line);
  }
  return log;
}

class ConfirmFileAwardsTest : public ConfirmFileTest {
 protected:
  // Every unreceived contact of the log but JA2AAA's, confirmed.
  void SetUp() override {
    ConfirmFileTest::SetUp();
    const std::vector<cwtest::LogLine> log = AwardsLog();
    cwtest::WriteLog(log);
    std::string adif = "<EOH>\r\n";
    for (const cwtest::LogLine& line : log) {
      if (line.qsl[2] != ' ' || line.call == "JA2AAA") continue;
      adif += AdifRecord({line.call, line.date, line.time}, line.call, line.freq, line.mode);
    }
    cwtest::WriteFileBytes(folder_.File("confirmations.adi"), adif);
    cwtest::WriteFileBytes(folder_.File("CardWatch.ini"), "[Aplication]\r\nLOGTZ=UTC\r\n");
  }
  // The confirmation file taken through the system menu; the report's lines.
  Strings ReportLines() {
    PostMessageA(Main(), WM_SYSCOMMAND, IDM_CONFIRM_FILE, 0);
    HWND files = program_.WaitForDialog(cw::msg::kConfirmFileTitle);
    if (files == nullptr) return {};
    cwtest::SetControlText(files, kFileNameBox, folder_.File("confirmations.adi"));
    cwtest::Click(files, IDOK);
    HWND report = program_.WaitForDialog(kReportCaption);
    if (report == nullptr) return {};
    const Strings lines = ListBoxLines(report, IDC_CONFIRM_LINES);
    cwtest::Click(report, IDOK);
    WaitUntil([report] { return !IsWindow(report); });
    return lines;
  }
  static bool SaysAwards(const Strings& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("新しく確認できるもの", 0) == 0; });
  }
};

TEST_F(ConfirmFileAwardsTest, AfterASearchOfTheWholeLogTheReportCountsWhatTheTickedRowsNewlyConfirm) {
  ASSERT_TRUE(program_.StartCardWatch(folder_.Path()));
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "7"));
  ASSERT_EQ(List().Text(2, 2), "JA2AAA");
  ASSERT_TRUE(List().Tick(2));
  const Strings lines = ReportLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(Format(cw::msg::kConfirmTickedPattern, 6), lines[2]);
  // DXCC: the United States (twice); WAJA: 大阪府 (愛知県 came with the row
  // ticked before); JCC: 2002 (twice); JCG: 25001; JA1DEF's city came with
  // the card received.
  const auto line = std::find(lines.begin(), lines.end(), "新しく確認できるもの: DXCC 1, WAJA 1, JCC 1, JCG 1");
  ASSERT_NE(line, lines.end()) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines.end() - line, 1) << "the summary's last line, and no confirmation is unmatched";
  EXPECT_EQ(List().TickedRows(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(ConfirmFileAwardsTest, AfterASearchFromALaterRecordTheReportSaysNothingOfAwards) {
  ASSERT_TRUE(program_.StartCardWatch(folder_.Path()));
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "2", "7"));
  const Strings lines = ReportLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(Format(cw::msg::kConfirmTickedPattern, 6), lines[2]);
  EXPECT_FALSE(SaysAwards(lines)) << ::testing::PrintToString(lines);
}

BOOL CALLBACK TakeListView(HWND child, LPARAM result) {
  char name[64] = {};
  GetClassNameA(child, name, sizeof name);
  if (std::string(name) != WC_LISTVIEWA) return TRUE;
  *reinterpret_cast<HWND*>(result) = child;
  return FALSE;
}

// The file dialog's list of files (its shell view's list view), or nullptr.
HWND FileDialogFileList(HWND dialog) {
  HWND found = nullptr;
  EnumChildWindows(dialog, &TakeListView, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Until a file was taken from somewhere, the file dialog opens in the log's
// folder, wherever the program was started.
TEST_F(ConfirmFileTest, TheFileDialogFirstOpensInTheLogsFolder) {
  const std::string logFolder = folder_.File("orivel-log");
  ASSERT_TRUE(CreateDirectoryA(logFolder.c_str(), nullptr));
  ASSERT_TRUE(MoveFileA(folder_.File("orivel50.dll").c_str(), (logFolder + "\\orivel50.dll").c_str()));
  cwtest::WriteLog({cwtest::Contact("JA1ABC", "   ")}, logFolder + "\\orivel.ovd");
  cwtest::WriteFileBytes(logFolder + "\\only-in-the-log-folder.adi", "<EOR>\r\n");
  cwtest::WriteFileBytes(folder_.File("CardWatch.ini"),
                         "[Aplication]\r\nPATH=" + logFolder + "\r\nDLLPATH=" + logFolder + "\r\n");
  ASSERT_TRUE(program_.StartCardWatch(folder_.Path()));
  cwtest::SetControlText(Main(), IDC_START_RECORD, "1");
  cwtest::Click(Main(), IDC_SEARCH);
  ASSERT_TRUE(WaitUntil([&] { return List().Count() == 1; }));

  PostMessageA(Main(), WM_SYSCOMMAND, IDM_CONFIRM_FILE, 0);
  HWND files = program_.WaitForDialog(cw::msg::kConfirmFileTitle);
  ASSERT_NE(files, nullptr);
  Strings shown;
  const bool inLogFolder = WaitUntil([&] {
    const HWND list = FileDialogFileList(files);
    if (list == nullptr) return false;
    shown = RemoteList(program_, list).Column(0);
    return std::any_of(shown.begin(), shown.end(),
                       [](const std::string& name) { return name.rfind("only-in-the-log-folder", 0) == 0; });
  });
  EXPECT_TRUE(inLogFolder) << shown.size() << " files shown";
  cwtest::Click(files, IDCANCEL);
  EXPECT_TRUE(WaitUntil([files] { return !IsWindow(files); }));
}

TEST_F(ConfirmFileTest, WithAnEmptyListItAsksForASearchFirst) {
  cwtest::WriteLog({cwtest::Contact("JA1ABC", "J  ")});
  ASSERT_TRUE(program_.StartCardWatch(folder_.Path()));
  PostMessageA(Main(), WM_SYSCOMMAND, IDM_CONFIRM_FILE, 0);
  EXPECT_EQ(program_.AnswerMessageBox(), cw::msg::kSearchFirst);
  EXPECT_EQ(program_.FindDialog(cw::msg::kConfirmFileTitle), nullptr);
}

}  // namespace
