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
#include "framework/format_text.h"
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
  Strings receivedContact;  // one of its contacts, as the log holds it
  for (const std::string& line : lines) {
    const Strings f = Fields(line);
    if (PlainContact(f) && f[kCallField] == receivedOnly) {
      receivedContact = f;
      break;
    }
  }
  ASSERT_FALSE(receivedContact.empty()) << receivedOnly;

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
  // A received contact's: counted with the ticked and unlisted, not unmatched.
  adif += AdifRecord(receivedContact, receivedOnly, receivedContact[kFreqField], receivedContact[kModeField]);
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
  ASSERT_GE(shown.size(), 9u);
  EXPECT_EQ(Format(cw::msg::kConfirmReportHeadlinePattern, read, static_cast<int>(picks.size())), shown[0]);
  EXPECT_EQ(cw::FormatText(cw::msg::kConfirmSourcePattern, "confirmations.adi", "ADIF"), shown[1]);
  EXPECT_EQ(cw::FormatText(cw::msg::kConfirmZonePattern, cw::msg::kZoneUtcName), shown[2]);
  EXPECT_EQ(Format(cw::msg::kConfirmReadPattern, read), shown[3]);
  EXPECT_EQ(Format(cw::msg::kConfirmTickedPattern, static_cast<int>(picks.size())), shown[4]);
  EXPECT_EQ(Format(cw::msg::kConfirmKnownPattern, 2), shown[5]);
  EXPECT_EQ(Format(cw::msg::kConfirmUnmatchedPattern, 4), shown[6]);
  EXPECT_EQ(Format(cw::msg::kConfirmNotConfirmationsPattern, 0), shown[7]);
  EXPECT_EQ(Format(cw::msg::kConfirmUnreadablePattern, 1), shown[8]);
  EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(),
                                   Format(cw::msg::kConfirmDamagedPattern, static_cast<int>(adif.size()) - 10)));
  const std::string why[] = {cw::msg::kMissTime, cw::msg::kMissBand, cw::msg::kMissMode,
                             Format(cw::msg::kNotInRecordsReadPattern, 1, static_cast<int>(lines.size()))};
  const std::string calls[] = {second[kCallField], third[kCallField], fourth[kCallField], "ZZ9ZZZ"};
  const Strings unmatched(shown.end() - 4, shown.end());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(0u, unmatched[i].find(calls[i] + "\t")) << unmatched[i];
    EXPECT_NE(std::string::npos, unmatched[i].find("\t" + why[i] + "\t")) << unmatched[i];
  }
  // Ctrl+C: the unmatched ones as tab-separated text.
  ASSERT_TRUE(cwtest::BringToForeground(report));
  cwtest::PressKey('C', true);
  std::string tsv = "Call\tDate (UTC)\tTime (UTC)\tDate (UTC)\tTime (UTC)\tBand\tMode\tReason\tSatellite\r\n";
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
  EXPECT_NE(std::find(lines.begin(), lines.end(), Format(cw::msg::kConfirmTickedPattern, 6)), lines.end())
      << ::testing::PrintToString(lines);
  // DXCC: the United States (twice); WAJA: 大阪府 (愛知県 came with the row
  // ticked before); JCC: 2002 (twice); JCG: 25001; JA1DEF's city came with
  // the card received.
  const auto line = std::find(lines.begin(), lines.end(), "新しく確認できるもの: DXCC 1, WAJA 1, JCC 1, JCG 1");
  ASSERT_NE(line, lines.end()) << ::testing::PrintToString(lines);
  // The summary's last line: the ticked rows follow, and no confirmation is unmatched.
  ASSERT_GE(lines.end() - line, 3);
  EXPECT_EQ(line[1], "");
  EXPECT_EQ(line[2], cw::msg::kConfirmTickedHeading);
  EXPECT_EQ(std::find(lines.begin(), lines.end(), cw::msg::kConfirmCopyHint), lines.end());
  EXPECT_EQ(List().TickedRows(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

// The rows ticked are written with the typed mark: where AWARDMARKS leaves it
// out they confirm nothing, as the find box and the award window judge them.
TEST_F(ConfirmFileAwardsTest, TicksWrittenWithAMarkAwardMarksLeavesOutConfirmNothing) {
  cwtest::WriteFileBytes(folder_.File("CardWatch.ini"), "[Aplication]\r\nLOGTZ=UTC\r\nAWARDMARKS=*\r\n");
  ASSERT_TRUE(program_.StartCardWatch(folder_.Path()));
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "7"));
  const struct {
    const char* typed;
    const char* line;
  } cases[] = {
      {"L", "新しく確認できるもの: DXCC 0, WAJA 0, JCC 0, JCG 0"},
      {"", "新しく確認できるもの: DXCC 1, WAJA 2, JCC 1, JCG 1"},  // none typed yet: the cards in hand count
      {"*", "新しく確認できるもの: DXCC 1, WAJA 2, JCC 1, JCG 1"},
  };
  for (const auto& c : cases) {
    for (int row = 0; row < List().Count(); ++row) ASSERT_TRUE(List().Tick(row, false));
    cwtest::SetControlText(Main(), IDC_RECEIPT_MARK, c.typed);
    const Strings lines = ReportLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end())
        << c.typed << ": " << ::testing::PrintToString(lines);
  }
}

TEST_F(ConfirmFileAwardsTest, AfterASearchFromALaterRecordTheReportSaysNothingOfAwards) {
  ASSERT_TRUE(program_.StartCardWatch(folder_.Path()));
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "2", "7"));
  const Strings lines = ReportLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(std::find(lines.begin(), lines.end(), Format(cw::msg::kConfirmTickedPattern, 6)), lines.end())
      << ::testing::PrintToString(lines);
  EXPECT_FALSE(SaysAwards(lines)) << ::testing::PrintToString(lines);
}

// ---- files as the services write them, and the assignment, driven for real ----

// A log row: unreceived unless qsl says otherwise.
cwtest::LogLine Row(const std::string& call, const std::string& date, const std::string& time,
                    const std::string& freq, const std::string& mode, const std::string& qsl = "   ") {
  return cwtest::LogLine{call, date, time, "100110", qsl, "599", "599", freq, mode, "TARO", "TOKYO"};
}

// The line when the lines hold it; else what they hold of its first field, to show.
std::string Contains(const Strings& lines, const std::string& line) {
  if (std::find(lines.begin(), lines.end(), line) != lines.end()) return line;
  std::string found = "(missing; lines of its first field:)";
  const std::string first = line.substr(0, line.find('\t') + 1);
  for (const std::string& shown : lines) {
    if (shown.compare(0, first.size(), first) == 0) found += "\n" + shown;
  }
  return found;
}

class ConfirmFileDrivenTest : public ConfirmFileTest {
 protected:
  // The log's zone kept beforehand (empty: none, so it is asked).
  // Searches from start; every row is listed unless listed says how many are.
  void Start(const std::vector<cwtest::LogLine>& log, const std::string& zone, const std::string& start = "1",
             std::size_t listed = 0) {
    cwtest::WriteLog(log);
    if (!zone.empty()) cwtest::WriteFileBytes(folder_.File("CardWatch.ini"), "[Aplication]\r\nLOGTZ=" + zone + "\r\n");
    ASSERT_TRUE(program_.StartCardWatch(folder_.Path()));
    Search(start, listed != 0 ? listed : log.size());
  }
  void Search(const std::string& start, std::size_t rows) {
    ASSERT_TRUE(cwtest::SearchFrom(Main(), start, std::to_string(rows)));
  }
  // The menu command, its file dialog given the file; the question of the
  // zone is answered with zoneAnswer when one is given.
  HWND ConfirmFrom(const std::string& file, int zoneAnswer = 0) {
    PostMessageA(Main(), WM_SYSCOMMAND, IDM_CONFIRM_FILE, 0);
    const HWND files = program_.WaitForDialog(cw::msg::kConfirmFileTitle);
    if (files == nullptr) return nullptr;
    cwtest::SetControlText(files, kFileNameBox, file);
    cwtest::Click(files, IDOK);
    if (zoneAnswer != 0) {
      EXPECT_EQ(std::string(cw::msg::kAskLogTimeZone) + "\r\n\r\n" + cw::msg::kAskLogTimeZoneHint,
                program_.AnswerMessageBox(cwtest::kRemoteTimeoutMs, zoneAnswer));
    }
    return program_.WaitForDialog(kReportCaption);
  }
  void Close(HWND report) {
    cwtest::Click(report, IDOK);
    EXPECT_TRUE(WaitUntil([report] { return !IsWindow(report); }));
  }
  Strings TickedCalls() const {
    Strings calls;
    for (int row : List().TickedRows()) calls.push_back(List().Text(row, kCallColumn));
    std::sort(calls.begin(), calls.end());
    return calls;
  }
  std::string Settings() const { return cwtest::ReadFileBytes(folder_.File("CardWatch.ini")); }

  static constexpr int kCallColumn = 2;
};

// The fixtures' contacts, logged in UTC (tests/fixtures/adif/README.md).
std::vector<cwtest::LogLine> ServiceLog() {
  return {Row("W1ABC", "24/05/03", "1234", "14", "FT8"),  Row("W2DEF", "24/05/03", "1245", "14", "FT8"),
          Row("DL1ABC", "24/05/04", "2105", "7", "CW"),   Row("EA5XYZ", "24/05/04", "0815", "21", "SSB"),
          Row("VK3ABC", "24/05/05", "0012", "430", "FM"), Row("K2XYZ", "24/05/06", "0900", "14", "FT4")};
}

TEST_F(ConfirmFileDrivenTest, FilesAsTheServicesWriteThemTickOnlyTheConfirmedContacts) {
  struct FileCase {
    const char* file;
    const char* service;
    Strings ticked;
    int notConfirmations, unmatched;
  };
  const FileCase cases[] = {
      {"clublog-export.adi", "Club Log", {"DL1ABC", "EA5XYZ", "W1ABC"}, 2, 0},
      {"lotw-all-qsos.adi", "LoTW", {"DL1ABC", "W1ABC"}, 3, 0},
      {"lotw-qsl-report.adi", "LoTW", {"DL1ABC", "K2XYZ", "VK3ABC", "W1ABC"}, 0, 0},  // VK3ABC: 2M up, 70CM down
      {"lotw-qsl-detail.adi", "LoTW", {"VK3ABC", "W1ABC"}, 0, 0},
      // eQSL gives the satellite contact's transmit band alone (2M): the 430 row is another band.
      {"eqsl-inbox.adi", "eQSL.cc", {"EA5XYZ", "K2XYZ", "W1ABC"}, 0, 1},
      {"qrz-logbook.adi", "QRZ.com", {"DL1ABC", "W1ABC"}, 1, 0},
  };
  const std::vector<cwtest::LogLine> log = ServiceLog();
  Start(log, "UTC");
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.file);
    for (int row : List().TickedRows()) ASSERT_TRUE(List().Tick(row, false));  // nothing ticked
    const HWND report = ConfirmFrom(cwtest::BinPath(std::string("tests\\fixtures\\adif\\") + c.file));
    ASSERT_NE(report, nullptr);
    const Strings shown = ListBoxLines(report, IDC_CONFIRM_LINES);
    const int ticked = static_cast<int>(c.ticked.size());
    EXPECT_EQ(Contains(shown, cw::FormatText(cw::msg::kConfirmSourcePattern, c.file, c.service)),
              cw::FormatText(cw::msg::kConfirmSourcePattern, c.file, c.service));
    EXPECT_EQ(Contains(shown, cw::FormatText(cw::msg::kConfirmTickedPattern, ticked)),
              cw::FormatText(cw::msg::kConfirmTickedPattern, ticked));
    EXPECT_EQ(Contains(shown, cw::FormatText(cw::msg::kConfirmNotConfirmationsPattern, c.notConfirmations)),
              cw::FormatText(cw::msg::kConfirmNotConfirmationsPattern, c.notConfirmations));
    EXPECT_EQ(Contains(shown, cw::FormatText(cw::msg::kConfirmUnmatchedPattern, c.unmatched)),
              cw::FormatText(cw::msg::kConfirmUnmatchedPattern, c.unmatched));
    Close(report);
    EXPECT_EQ(c.ticked, TickedCalls());
  }
}

// Two contacts of one station 20 minutes apart, a satellite contact, every
// time form, and a row whose time cannot be read: each confirmation finds its
// own row, and the rows' letters need no question of the zone.
TEST_F(ConfirmFileDrivenTest, EachConfirmationFindsItsOwnRowWhateverTheTimeForm) {
  Start({Row("JA1ABC", "24/05/04", "1200", "7", "CW"), Row("JA1ABC", "24/05/04", "1220", "7", "CW"),
         Row("JA2SAT", "24/05/05", "0012U", "430", "FM"), Row("JA3AAA", "24/05/04", "12:34Z", "14", "SSB"),
         Row("JA3BBB", "24/05/04", "21:34J", "14", "SSB"), Row("JA3CCC", "24/05/04", "1234u", "14", "SSB"),
         Row("JA4BAD", "24/05/04", "99:99", "14", "SSB")},
        "");
  const std::string file = folder_.File("confirmations.adi");
  std::string adif = "<PROGRAMID:4>LoTW<EOH>\r\n";
  const auto record = [](const std::string& call, const std::string& time, const std::string& bands,
                         const std::string& mode, const std::string& date = "20240504") {
    return Field("CALL", call) + Field("QSO_DATE", date) + Field("TIME_ON", time) + bands + Field("MODE", mode) +
           Field("QSL_RCVD", "Y") + "<EOR>\r\n";
  };
  adif += record("JA1ABC", "121200", Field("BAND", "40m"), "CW");
  adif += record("JA1ABC", "122500", Field("BAND", "40m"), "CW");
  adif += record("JA2SAT", "001200", Field("BAND", "2M") + Field("BAND_RX", "70CM") + Field("PROP_MODE", "SAT") +
                                         Field("SAT_NAME", "AO-91"),
                 "FM", "20240505");
  for (const char* call : {"JA3AAA", "JA3BBB", "JA3CCC"}) adif += record(call, "123400", Field("BAND", "20m"), "SSB");
  adif += record("JA4BAD", "120000", Field("BAND", "20m"), "SSB");
  adif += record("JA5SAT", "120000", Field("BAND", "2M") + Field("BAND_RX", "70CM") + Field("SAT_NAME", "AO-91"), "FM");
  cwtest::WriteFileBytes(file, adif);

  const HWND report = ConfirmFrom(file, IDNO);  // UTC
  ASSERT_NE(report, nullptr);
  const Strings shown = ListBoxLines(report, IDC_CONFIRM_LINES);
  Close(report);
  EXPECT_EQ((Strings{"JA1ABC", "JA1ABC", "JA2SAT", "JA3AAA", "JA3BBB", "JA3CCC"}), TickedCalls());
  // The ticked rows listed; the unreadable time said as such; the satellite named.
  EXPECT_EQ(Contains(shown, cw::msg::kConfirmTickedColumns), cw::msg::kConfirmTickedColumns);
  EXPECT_EQ(Contains(shown, "1\tJA1ABC\t24/05/04\t1200\t7\tCW"), "1\tJA1ABC\t24/05/04\t1200\t7\tCW");
  EXPECT_EQ(Contains(shown, "3\tJA2SAT\t24/05/05\t0012U\t430\tFM"), "3\tJA2SAT\t24/05/05\t0012U\t430\tFM");
  const std::string unreadable = "JA4BAD\t24/05/04\t1200\t2024/05/04\t1200\t14\tSSB\t" +
                                 cw::FormatText(cw::msg::kMissRowTimePattern, 7) + "\t";
  EXPECT_EQ(Contains(shown, unreadable), unreadable);
  const std::string satellite = "JA5SAT\t24/05/04\t1200\t2024/05/04\t1200\t144/430\tFM\t" +
                                cw::FormatText(cw::msg::kNotInRecordsReadPattern, 1, 7) + "\tAO-91";
  EXPECT_EQ(Contains(shown, satellite), satellite);
  EXPECT_NE(std::string::npos, Settings().find("LOGTZ=UTC"));
}

TEST_F(ConfirmFileDrivenTest, RowsWhoseTimesAllNameTheirZoneAskNothing) {
  Start({Row("JA3BBB", "24/05/04", "21:34J", "14", "SSB"), Row("JA3CCC", "24/05/04", "1234U", "14", "SSB")}, "");
  const std::string file = folder_.File("confirmations.adi");
  cwtest::WriteFileBytes(file, Field("CALL", "JA3BBB") + Field("QSO_DATE", "20240504") + Field("TIME_ON", "1234") +
                                   Field("BAND", "20m") + Field("MODE", "SSB") + "<EOR>\r\n");
  const HWND report = ConfirmFrom(file);  // no question comes first
  ASSERT_NE(report, nullptr);
  Close(report);
  EXPECT_EQ(Strings{"JA3BBB"}, TickedCalls());
  EXPECT_EQ(std::string::npos, Settings().find("LOGTZ"));
}

// A log kept in Japan time, matched as UTC: the report says the zone may be
// wrong; matching again in JST ticks the contacts instead of the wrong row,
// keeps the operator's own tick, and keeps JST for the next time.
TEST_F(ConfirmFileDrivenTest, AJstLogMatchedAsUtcSaysSoAndMatchesAgainInJst) {
  Start({Row("JA1AAA", "24/05/04", "2100", "7", "CW"), Row("JA1AAA", "24/05/04", "1200", "7", "CW"),
         Row("JA2BBB", "24/05/04", "2200", "7", "CW"), Row("JA3CCC", "24/05/04", "2300", "7", "CW"),
         Row("JA4DDD", "24/05/05", "0030", "7", "CW"), Row("JA5OWN", "24/05/05", "0100", "7", "CW")},
        "UTC");
  ASSERT_TRUE(List().Tick(5));  // the operator's own
  const std::string file = folder_.File("lotw.adi");
  std::string adif = "<PROGRAMID:4>LoTW<EOH>\r\n";
  const std::pair<const char*, const char*> contacts[] = {
      {"JA1AAA", "1200"}, {"JA2BBB", "1300"}, {"JA3CCC", "1400"}, {"JA4DDD", "1530"}};
  for (const auto& contact : contacts) {
    adif += Field("CALL", contact.first) + Field("QSO_DATE", "20240504") + Field("TIME_ON", contact.second) +
            Field("BAND", "40m") + Field("MODE", "CW") + Field("QSL_RCVD", "Y") + "<EOR>\r\n";
  }
  cwtest::WriteFileBytes(file, adif);

  const HWND report = ConfirmFrom(file);
  ASSERT_NE(report, nullptr);
  const Strings asUtc = ListBoxLines(report, IDC_CONFIRM_LINES);
  ASSERT_FALSE(asUtc.empty());
  EXPECT_EQ(cw::FormatText(cw::msg::kConfirmZoneSlipPattern, 3), asUtc[0]);
  EXPECT_EQ(Contains(asUtc, cw::FormatText(cw::msg::kConfirmZonePattern, cw::msg::kZoneUtcName)),
            cw::FormatText(cw::msg::kConfirmZonePattern, cw::msg::kZoneUtcName));
  EXPECT_EQ((std::vector<int>{1, 5}), List().TickedRows());  // 1200 taken as UTC: the wrong row

  cwtest::Click(report, IDC_CONFIRM_REMATCH);
  const std::string asJst = cw::FormatText(cw::msg::kConfirmZonePattern, cw::msg::kZoneJstName);
  Strings shown;
  EXPECT_TRUE(WaitUntil([&] {
    shown = ListBoxLines(report, IDC_CONFIRM_LINES);
    return std::find(shown.begin(), shown.end(), asJst) != shown.end();
  }));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(cw::FormatText(cw::msg::kConfirmReportHeadlinePattern, 4, 4), shown[0]);
  Close(report);
  EXPECT_EQ((std::vector<int>{0, 2, 3, 4, 5}), List().TickedRows());
  EXPECT_NE(std::string::npos, Settings().find("LOGTZ=JST"));
}

// What lies outside the records searched is said with the range searched;
// a received contact's confirmation is counted, not unmatched.
TEST_F(ConfirmFileDrivenTest, ContactsOutsideTheSearchAreSaidWithTheRange) {
  const std::vector<cwtest::LogLine> log = {
      Row("JA1OLD", "23/01/01", "1200", "7", "CW"), Row("JA2RCV", "24/05/04", "1200", "7", "CW", "  J"),
      Row("JA3NEW", "24/05/04", "1300", "7", "CW"), Row("JA4NEW", "24/05/04", "1400", "7", "CW")};
  const std::string file = folder_.File("confirmations.adi");
  const auto record = [](const char* call, const char* date, const char* time) {
    return Field("CALL", call) + Field("QSO_DATE", date) + Field("TIME_ON", time) + Field("BAND", "40m") +
           Field("MODE", "CW") + "<EOR>\r\n";
  };
  cwtest::WriteFileBytes(file, record("JA1OLD", "20230101", "1200") + record("JA2RCV", "20240504", "1200") +
                                   record("JA9ZZZ", "20240504", "1200"));
  Start(log, "UTC", "2", 2);  // from record 2: JA1OLD is not read, JA2RCV not listed
  HWND report = ConfirmFrom(file);
  ASSERT_NE(report, nullptr);
  Strings shown = ListBoxLines(report, IDC_CONFIRM_LINES);
  Close(report);
  EXPECT_TRUE(TickedCalls().empty());
  const std::string outside = "\t" + cw::FormatText(cw::msg::kNotInRangeSearchedPattern, 2, 4) + "\t";
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(0u, shown[shown.size() - 2].find("JA1OLD\t"));
  EXPECT_NE(std::string::npos, shown[shown.size() - 2].find(outside)) << shown[shown.size() - 2];
  EXPECT_EQ(0u, shown.back().find("JA9ZZZ\t"));
  EXPECT_NE(std::string::npos, shown.back().find(outside)) << shown.back();
  EXPECT_EQ(Contains(shown, cw::FormatText(cw::msg::kConfirmKnownPattern, 1)),
            cw::FormatText(cw::msg::kConfirmKnownPattern, 1));
  EXPECT_EQ(Contains(shown, cw::FormatText(cw::msg::kConfirmPartRangePattern, 2, 4)),
            cw::FormatText(cw::msg::kConfirmPartRangePattern, 2, 4));

  Search("1", 3);  // the whole log
  report = ConfirmFrom(file);
  ASSERT_NE(report, nullptr);
  shown = ListBoxLines(report, IDC_CONFIRM_LINES);
  Close(report);
  EXPECT_EQ(Strings{"JA1OLD"}, TickedCalls());
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(0u, shown.back().find("JA9ZZZ\t"));
  EXPECT_NE(std::string::npos, shown.back().find(cw::FormatText(cw::msg::kNotInRecordsReadPattern, 1, 4)));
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
