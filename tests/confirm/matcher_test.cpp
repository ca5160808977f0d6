// Matching confirmations against listed rows: the station's call, the time
// in the log's zone, the band and the mode group, and which row is ticked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "confirm/matcher.h"
#include "confirm/report_text.h"

namespace {

using cw::adif::Record;
using cw::confirm::ListedRow;
using cw::confirm::LogTimeZone;
using cw::confirm::MatchConfirmations;
using cw::confirm::MatchResult;
using cw::confirm::Miss;

enum class Outcome { kTicked, kNotInLog, kTime, kBand, kMode };

Outcome OutcomeOf(const MatchResult& result) {
  if (!result.rowsToTick.empty()) return Outcome::kTicked;
  if (result.unmatched.empty()) return Outcome::kNotInLog;  // not reached by the cases below
  switch (result.unmatched.front().why) {
    case Miss::kTime: return Outcome::kTime;
    case Miss::kBand: return Outcome::kBand;
    case Miss::kMode: return Outcome::kMode;
    case Miss::kNotInLog: break;
  }
  return Outcome::kNotInLog;
}

ListedRow Row(const std::string& call, const std::string& date, const std::string& time, const std::string& freq,
              const std::string& mode) {
  return {call, date, time, freq, mode};
}

Record Confirmation(const std::string& call, int date, int time, const std::string& band, const std::string& freq,
                    const std::string& mode, const std::string& submode = "") {
  return {call, date, time, band, freq, mode, submode, "", "", "", ""};
}

struct Case {
  const char* name;
  ListedRow row;
  LogTimeZone zone;
  Record confirmation;
  Outcome expected;
};

TEST(ConfirmMatcher, OneConfirmationAgainstOneRow) {
  const LogTimeZone jst = LogTimeZone::kJst, utc = LogTimeZone::kUtc;
  // 24/05/04 0900 JST is 2024-05-03 2400 UTC.
  const ListedRow row = Row("JA1ABC", "24/05/04", "0900", "   7", "CW");
  const Case cases[] = {
      // The call, as the find box folds it, without a portable suffix.
      {"same call", row, jst, Confirmation("JA1ABC", 20240504, 0, "40m", "", "CW"), Outcome::kTicked},
      {"lower case", row, jst, Confirmation("ja1abc", 20240504, 0, "40m", "", "CW"), Outcome::kTicked},
      {"portable suffix in the file", row, jst, Confirmation("JA1ABC/P", 20240504, 0, "40m", "", "CW"),
       Outcome::kTicked},
      {"area suffix in the log", Row("JA1ABC/1", "24/05/04", "0900", "7", "CW"), jst,
       Confirmation("JA1ABC", 20240504, 0, "40m", "", "CW"), Outcome::kTicked},
      {"a space in the record", row, jst, Confirmation("JA1ABC 2", 20240504, 0, "40m", "", "CW"), Outcome::kTicked},
      {"full-width call in the log", Row("\x82\x69\x82\x60\x82\x50\x82\x60\x82\x61\x82\x62", "24/05/04", "0900", "7", "CW"),
       jst, Confirmation("JA1ABC", 20240504, 0, "40m", "", "CW"), Outcome::kTicked},
      {"a prefix names another station", row, jst, Confirmation("KH0/JA1ABC", 20240504, 0, "40m", "", "CW"),
       Outcome::kNotInLog},
      {"another call", row, jst, Confirmation("JA1ABD", 20240504, 0, "40m", "", "CW"), Outcome::kNotInLog},
      // Date and time within 30 minutes, across midnight and the JST date change.
      {"JST date change: 15 minutes before", row, jst, Confirmation("JA1ABC", 20240503, 2345, "40m", "", "CW"),
       Outcome::kTicked},
      {"30 minutes exactly", row, jst, Confirmation("JA1ABC", 20240503, 2330, "40m", "", "CW"), Outcome::kTicked},
      {"31 minutes", row, jst, Confirmation("JA1ABC", 20240503, 2329, "40m", "", "CW"), Outcome::kTime},
      {"the log taken as UTC", row, utc, Confirmation("JA1ABC", 20240504, 0, "40m", "", "CW"), Outcome::kTime},
      {"UTC log across midnight", Row("JA1ABC", "24/05/03", "2350", "7", "CW"), utc,
       Confirmation("JA1ABC", 20240504, 10, "40m", "", "CW"), Outcome::kTicked},
      {"JST log, the UTC date a day before", Row("JA1ABC", "24/01/01", "0800", "7", "CW"), jst,
       Confirmation("JA1ABC", 20231231, 2300, "40m", "", "CW"), Outcome::kTicked},
      {"a year apart", row, jst, Confirmation("JA1ABC", 20230504, 0, "40m", "", "CW"), Outcome::kTime},
      {"a damaged time in the log", Row("JA1ABC", "24/05/04", "09:0", "7", "CW"), jst,
       Confirmation("JA1ABC", 20240504, 0, "40m", "", "CW"), Outcome::kTime},
      // The band from the log's Freq text and from the file's BAND or FREQ.
      {"FREQ at the band's top edge", row, jst, Confirmation("JA1ABC", 20240504, 0, "", "7.3", "CW"),
       Outcome::kTicked},
      {"FREQ just above the band", row, jst, Confirmation("JA1ABC", 20240504, 0, "", "7.31", "CW"), Outcome::kBand},
      {"FREQ in Hz", row, jst, Confirmation("JA1ABC", 20240504, 0, "", "7025000", "CW"), Outcome::kTicked},
      {"another band", row, jst, Confirmation("JA1ABC", 20240504, 0, "20m", "", "CW"), Outcome::kBand},
      {"no band in the file", row, jst, Confirmation("JA1ABC", 20240504, 0, "", "", "CW"), Outcome::kBand},
      {"BAND wins over FREQ", row, jst, Confirmation("JA1ABC", 20240504, 0, "40M", "14.0", "CW"), Outcome::kTicked},
      {"10 is 30m", Row("JA1ABC", "24/05/04", "0900", "10", "CW"), jst,
       Confirmation("JA1ABC", 20240504, 0, "", "10.12", "CW"), Outcome::kTicked},
      {"1.9 is 160m", Row("JA1ABC", "24/05/04", "0900", " 1.9", "CW"), jst,
       Confirmation("JA1ABC", 20240504, 0, "160m", "", "CW"), Outcome::kTicked},
      {"1200 is 23cm", Row("JA1ABC", "24/05/04", "0900", "1200", "FM"), jst,
       Confirmation("JA1ABC", 20240504, 0, "23cm", "", "FM"), Outcome::kTicked},
      {"a decimal inside 70cm", Row("JA1ABC", "24/05/04", "0900", "433.5", "FM"), jst,
       Confirmation("JA1ABC", 20240504, 0, "70CM", "", "FM"), Outcome::kTicked},
      {"a log Freq that names no band", Row("JA1ABC", "24/05/04", "0900", "abc", "CW"), jst,
       Confirmation("JA1ABC", 20240504, 0, "40m", "", "CW"), Outcome::kBand},
      // The mode, or its group.
      {"SSB as USB", Row("JA1ABC", "24/05/04", "0900", "7", "SSB"), jst,
       Confirmation("JA1ABC", 20240504, 0, "40m", "", "SSB", "LSB"), Outcome::kTicked},
      {"phone: SSB and FM", Row("JA1ABC", "24/05/04", "0900", "7", "SSB"), jst,
       Confirmation("JA1ABC", 20240504, 0, "40m", "", "FM"), Outcome::kTicked},
      {"data: FT8 and FT4 under MFSK", Row("JA1ABC", "24/05/04", "0900", "7", "FT8"), jst,
       Confirmation("JA1ABC", 20240504, 0, "40m", "", "MFSK", "FT4"), Outcome::kTicked},
      {"data: RTTY and PSK31", Row("JA1ABC", "24/05/04", "0900", "7", "rtty"), jst,
       Confirmation("JA1ABC", 20240504, 0, "40m", "", "PSK", "PSK31"), Outcome::kTicked},
      {"CW is not phone", row, jst, Confirmation("JA1ABC", 20240504, 0, "40m", "", "SSB"), Outcome::kMode},
      {"CW is not data", row, jst, Confirmation("JA1ABC", 20240504, 0, "40m", "", "FT8"), Outcome::kMode},
      {"a mode of no group matches itself", Row("JA1ABC", "24/05/04", "0900", "430", "DSTAR"), jst,
       Confirmation("JA1ABC", 20240504, 0, "70cm", "", "DIGITALVOICE", "DSTAR"), Outcome::kTicked},
      {"...and nothing else", Row("JA1ABC", "24/05/04", "0900", "430", "DSTAR"), jst,
       Confirmation("JA1ABC", 20240504, 0, "70cm", "", "FM"), Outcome::kMode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MatchResult result = MatchConfirmations({c.confirmation}, {c.row}, c.zone);
    EXPECT_EQ(static_cast<int>(c.expected), static_cast<int>(OutcomeOf(result)));
  }
}

TEST(ConfirmMatcher, TheRowNearestInTimeIsTickedAndEachRowOnce) {
  const std::vector<ListedRow> rows = {
      Row("JA1ABC", "24/05/04", "1200", "7", "CW"),  // 0300 UTC
      Row("JA1ABC", "24/05/04", "1220", "7", "CW"),  // 0320 UTC
      Row("JA2XYZ", "24/05/04", "1200", "14", "SSB"),
  };
  // 0315 is nearer the second; its copy finds the same row, ticked by then.
  const std::vector<Record> confirmations = {
      Confirmation("JA1ABC", 20240504, 315, "40m", "", "CW"),
      Confirmation("JA1ABC", 20240504, 315, "40m", "", "CW"),
      Confirmation("JA1ABC", 20240504, 300, "40m", "", "CW"),
  };
  const MatchResult result = MatchConfirmations(confirmations, rows, LogTimeZone::kJst);
  EXPECT_EQ((std::vector<int>{1, 0}), result.rowsToTick);
  EXPECT_EQ(1, result.alreadyTicked);
  EXPECT_TRUE(result.unmatched.empty());
}

TEST(ConfirmMatcher, TickedAlreadyAndReadButNotListedAreCountedNotListed) {
  std::vector<ListedRow> rows = {Row("JA1ABC", "24/05/04", "1200", "7", "CW"),
                                 Row("JA5TWO", "24/05/04", "1200", "7", "CW")};
  rows[0].ticked = true;  // by the operator
  const std::vector<Record> confirmations = {
      Confirmation("JA1ABC", 20240504, 300, "40m", "", "CW"),
      Confirmation("JA3RCV", 20240504, 300, "40m", "", "CW"),  // received long ago
      Confirmation("JA4NON", 20240504, 300, "40m", "", "CW"),
      // A station listed at another time, with a contact read and not listed:
      // the confirmed one is that contact; on the listed one's time, another band is a miss.
      Confirmation("JA5TWO", 20230101, 300, "40m", "", "CW"),
      Confirmation("JA5TWO", 20240504, 300, "20m", "", "CW"),
  };
  const auto readNotListed = [](const std::string& call) { return call == "JA3RCV" || call == "JA5TWO"; };
  const MatchResult result = MatchConfirmations(confirmations, rows, LogTimeZone::kJst, readNotListed);
  EXPECT_TRUE(result.rowsToTick.empty());
  EXPECT_EQ(1, result.alreadyTicked);
  EXPECT_EQ(2, result.notListed);
  ASSERT_EQ(2u, result.unmatched.size());
  EXPECT_EQ(2u, result.unmatched[0].confirmation);
  EXPECT_EQ(Miss::kNotInLog, result.unmatched[0].why);
  EXPECT_EQ(4u, result.unmatched[1].confirmation);
  EXPECT_EQ(Miss::kBand, result.unmatched[1].why);
}

TEST(ConfirmReport, UnmatchedLinesNameCallDateTimeBandModeAndWhy) {
  cw::adif::ReadResult read;
  read.records = {Confirmation("JA4NON", 20240504, 305, "", "7.025", "MFSK", "FT4"),
                  Confirmation("JA1ABC", 20240504, 300, "20m", "", "CW")};
  read.unreadable = 2;
  MatchResult match;
  match.unmatched = {{0, Miss::kNotInLog}, {1, Miss::kBand}};
  const std::vector<std::string> lines = cw::confirm::UnmatchedLines(read, match);
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ("JA4NON\t2024/05/04\t0305\t7\tFT4\t\x83\x8D\x83\x4F\x82\xC9\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
            lines[0]);
  EXPECT_EQ(0u, lines[1].find("JA1ABC\t2024/05/04\t0300\t14\tCW\t"));
  const std::string tsv = cw::confirm::UnmatchedTsv(lines);
  EXPECT_EQ("Call\tDate (UTC)\tTime (UTC)\tBand\tMode\tReason\r\n" + lines[0] + "\r\n" + lines[1] + "\r\n", tsv);
  const std::vector<std::string> summary = cw::confirm::SummaryLines(read, match, {});
  ASSERT_FALSE(summary.empty());
  // "確認2件を読み、0件の行にチェックを付けました"
  EXPECT_EQ(0u, summary[0].find("\x8A\x6D\x94\x46" "2"));
}

}  // namespace
