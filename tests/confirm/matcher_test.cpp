// Matching confirmations against listed rows: the station's call, the time
// in the log's zone, the band and the mode group, and which row is ticked.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "confirm/band.h"
#include "confirm/matcher.h"
#include "confirm/report_text.h"
#include "framework/format_text.h"
#include "res/messages.h"

namespace {

using cw::adif::Record;
using cw::confirm::ListedRow;
using cw::confirm::LogTimeZone;
using cw::confirm::MatchConfirmations;
using cw::confirm::MatchResult;
using cw::confirm::Miss;

// What became of a single confirmation, folded into one value so that the case table can state it
// in one column.
enum class Outcome { kTicked, kNotInLog, kTime, kBand, kMode, kRowTime };

// A tick is looked for first, then the reason of the first unmatched entry. Looking at the front
// alone is enough because the callers pass one confirmation at a time.
Outcome OutcomeOf(const MatchResult& result) {
  if (!result.rowsToTick.empty()) return Outcome::kTicked;
  if (result.unmatched.empty()) return Outcome::kNotInLog;  // not reached by the cases below
  switch (result.unmatched.front().why) {
    case Miss::kTime: return Outcome::kTime;
    case Miss::kBand: return Outcome::kBand;
    case Miss::kMode: return Outcome::kMode;
    case Miss::kRowTime: return Outcome::kRowTime;
    case Miss::kNotInLog: break;
  }
  return Outcome::kNotInLog;
}

// Fills the five texts as the log holds them, padding included. The row's ticked flag and record
// number keep their defaults; tests that need them set them afterwards.
ListedRow Row(const std::string& call, const std::string& date, const std::string& time, const std::string& freq,
              const std::string& mode) {
  return {call, date, time, freq, mode};
}

// Date and time are UTC, written as plain numbers: 20240504 and 2345 for 23:45, so 0 is midnight
// and 10 is ten minutes past it. An empty band or freq stands for a field the file lacks.
Record Confirmation(const std::string& call, int date, int time, const std::string& band, const std::string& freq,
                    const std::string& mode, const std::string& submode = "") {
  Record record;
  record.call = call;
  record.date = date;
  record.timeOn = time;
  record.band = band;
  record.freq = freq;
  record.mode = mode;
  record.submode = submode;
  return record;
}

// A satellite or cross-band contact: transmit on band, receive on bandRx.
Record CrossBand(const std::string& call, int date, int time, const std::string& band, const std::string& bandRx,
                 const std::string& mode) {
  // FREQ stays empty, so the bands can come only from BAND and the receive band set below.
  Record record = Confirmation(call, date, time, band, "", mode);
  record.bandRx = bandRx;
  record.propMode = "SAT";
  record.satName = "AO-91";
  return record;
}

// One row against one confirmation, with the zone the log is taken to be in. The name is what a
// failure shows.
struct Case {
  const char* name;
  ListedRow row;
  LogTimeZone zone;
  Record confirmation;
  Outcome expected;
};

// Most cases change one thing from a pair that matches, so a failure points at one rule. The time
// limit is inclusive: 2330 UTC is 0830 JST, 30 minutes before the row's 0900, and ticks; 2329 does
// not. With the same row read as UTC, 0900 lies nine hours from 0000 and misses by time.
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
       Confirmation("JA1ABC", 20240504, 0, "40m", "", "CW"), Outcome::kRowTime},
      // Satellites and cross-band: the row's band is either of the two.
      {"satellite: the receive band", Row("JA1ABC", "24/05/04", "0900", "430", "FM"), jst,
       CrossBand("JA1ABC", 20240504, 0, "2M", "70CM", "FM"), Outcome::kTicked},
      {"satellite: the transmit band", Row("JA1ABC", "24/05/04", "0900", "144", "FM"), jst,
       CrossBand("JA1ABC", 20240504, 0, "2M", "70CM", "FM"), Outcome::kTicked},
      {"satellite: neither band", Row("JA1ABC", "24/05/04", "0900", "1200", "FM"), jst,
       CrossBand("JA1ABC", 20240504, 0, "2M", "70CM", "FM"), Outcome::kBand},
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
    // Each case is matched alone and without kept contacts, so no other row or contact can compete
    // for the confirmation.
    const MatchResult result = MatchConfirmations({c.confirmation}, {c.row}, c.zone);
    // Compared as ints so that a failure prints the enumerator's number.
    EXPECT_EQ(static_cast<int>(c.expected), static_cast<int>(OutcomeOf(result)));
  }
}

using cw::confirm::KeptContact;
using cw::confirm::ModeGroup;
using cw::confirm::SearchedContacts;
using cw::confirm::UtcMinutes;

// The band is the band table's number, not a frequency, so callers get it from BandOfLogFreq. The
// time is UTC and is stored as minutes, the form in which confirmations and rows can be compared.
KeptContact Kept(const std::string& call, int date, int time, int band, ModeGroup group) {
  return {call, UtcMinutes(date, time), band, group};
}

// One station's rows, kept contacts and confirmations (the log in UTC), and
// what the assignment makes of them.
struct AssignmentCase {
  // Shown by SCOPED_TRACE when the case fails.
  const char* name;
  std::vector<ListedRow> rows;
  std::vector<KeptContact> kept;
  // Whether the search read every record. It decides what a confirmation from before the searched
  // records is called: kTime when the whole log was read, kNotInLog when it was not.
  bool wholeLog;
  std::vector<Record> confirmations;
  // Indexes into rows, not record numbers.
  std::vector<int> ticked;
  // alreadyTicked counts confirmations whose row another one has ticked; notListed counts those
  // that belong to a kept contact. Neither kind appears in unmatched.
  int alreadyTicked, notListed;
  std::vector<Miss> unmatched;  // in the confirmations' order
  // How many of the unmatched would fit a row if the log's zone were nine hours off. They stay in
  // unmatched as kTime as well.
  int zoneSlipped;
};

// Confirmations are weighed together, not one by one. 12:12 and 12:25 both lie nearest the 12:20
// row, 8 and 5 minutes away, yet both rows must be ticked, so 12:12 takes 12:00. Kept contacts
// compete too: one at 12:00 takes the 12:00 confirmation from a listed row at 12:25, though that
// row is within 30 minutes.
TEST(ConfirmMatcher, TheBestAssignmentWithinAStation) {
  // Looked up by the log's own text, so the cases don't depend on where the bands stand in the
  // table.
  const int forty = cw::confirm::BandOfLogFreq("7"), twenty = cw::confirm::BandOfLogFreq("14");
  // The call and date are fixed, so the cases differ only in time, band and mode.
  const auto row = [](const char* time, const char* freq = "7", const char* mode = "CW") {
    return Row("JA1ABC", "24/05/04", time, freq, mode);
  };
  // The date can be changed to put a confirmation outside the searched records.
  const auto cw40 = [](int time, int date = 20240504) { return Confirmation("JA1ABC", date, time, "40m", "", "CW"); };
  // Identical confirmations are one contact: two at 12:00 tick the 12:00 row once and count one as
  // already ticked, rather than spilling onto the 12:20 row. In the nine hours case, 12:00 and
  // 12:35 become 21:00 and 21:35, within 30 minutes of 21:00 and 21:30, so both count as slipped
  // while still being time misses.
  const AssignmentCase cases[] = {
      {"12:12 and 12:25 tick 12:00 and 12:20", {row("1200"), row("1220")}, {}, true, {cw40(1212), cw40(1225)},
       {0, 1}, 0, 0, {}, 0},
      {"the same in the other order", {row("1220"), row("1200")}, {}, true, {cw40(1225), cw40(1212)},
       {0, 1}, 0, 0, {}, 0},
      {"one confirmation takes the nearer row", {row("1150"), row("1205")}, {}, true, {cw40(1200)}, {1}, 0, 0, {}, 0},
      {"a second confirmation of one row", {row("1200")}, {}, true, {cw40(1200), cw40(1205)}, {0}, 1, 0, {}, 0},
      {"the same contact listed twice in the file", {row("1200"), row("1220")}, {}, true, {cw40(1200), cw40(1200)},
       {0}, 1, 0, {}, 0},
      {"a received contact's confirmation ticks no listed duplicate",
       {row("1225")}, {Kept("JA1ABC", 20240504, 1200, forty, ModeGroup::kCw)}, true, {cw40(1200)}, {}, 0, 1, {}, 0},
      {"...and the duplicate's own confirmation ticks it", {row("1225")},
       {Kept("JA1ABC", 20240504, 1200, forty, ModeGroup::kCw)}, true, {cw40(1200), cw40(1225)}, {0}, 0, 1, {}, 0},
      {"a kept contact on another band takes nothing", {row("1210")},
       {Kept("JA1ABC", 20240504, 1200, twenty, ModeGroup::kCw)}, true, {cw40(1200)}, {0}, 0, 0, {}, 0},
      {"a kept contact in another mode group takes nothing", {row("1210")},
       {Kept("JA1ABC", 20240504, 1200, forty, ModeGroup::kPhone)}, true, {cw40(1200)}, {0}, 0, 0, {}, 0},
      {"received is said before a band miss", {row("1200", "14")},
       {Kept("JA1ABC", 20240504, 1200, forty, ModeGroup::kCw)}, true, {cw40(1200)}, {}, 0, 1, {}, 0},
      {"a kept contact years away is no reason", {row("1200")},
       {Kept("JA1ABC", 20210101, 1200, forty, ModeGroup::kCw)}, true, {cw40(1200, 20230101)}, {}, 0, 0,
       {Miss::kTime}, 0},
      {"before the records searched", {row("1200")}, {Kept("JA2XYZ", 20240101, 0, forty, ModeGroup::kCw)}, false,
       {cw40(1200, 20230101)}, {}, 0, 0, {Miss::kNotInLog}, 0},
      {"...a time miss when the whole log was read", {row("1200")}, {}, true, {cw40(1200, 20230101)}, {}, 0, 0,
       {Miss::kTime}, 0},
      {"an unreadable row time is said", {row("12:3x")}, {}, true, {cw40(1230)}, {}, 0, 0, {Miss::kRowTime}, 0},
      {"nine hours off", {row("2100"), row("2130")}, {}, true, {cw40(1200), cw40(1235)}, {}, 0, 0,
       {Miss::kTime, Miss::kTime}, 2},
      {"every time form", {row("12:34"), row("21:40J"), row("1250U"), row("130000")}, {}, true,
       {cw40(1234), cw40(1240), cw40(1250), cw40(1300)}, {0, 1, 2, 3}, 0, 0, {}, 0},
  };
  for (const AssignmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    SearchedContacts searched;
    searched.kept = c.kept;
    searched.wholeLog = c.wholeLog;
    // Each kept contact's time is also reported to the searched span; filling kept alone is not
    // enough for the case that asks whether a confirmation is older than the records searched.
    for (const KeptContact& kept : c.kept) searched.Spans(kept.minutes);
    const MatchResult result = MatchConfirmations(c.confirmations, c.rows, LogTimeZone::kUtc, searched);
    EXPECT_EQ(c.ticked, result.rowsToTick);
    EXPECT_EQ(c.alreadyTicked, result.alreadyTicked);
    EXPECT_EQ(c.notListed, result.notListed);
    // Only the reasons are compared, in order; which confirmation each belongs to is checked in a
    // later test.
    std::vector<Miss> why;
    for (const auto& unmatched : result.unmatched) why.push_back(unmatched.why);
    EXPECT_EQ(c.unmatched, why);
    EXPECT_EQ(c.zoneSlipped, result.zoneSlipped);
  }
}

// Many contacts of one station within the tolerance of each other: every
// confirmation finds its own row.
TEST(ConfirmMatcher, AChainOfContactsEachFindsItsOwnRow) {
  // Row i is at 10 * i minutes and its confirmation 8 minutes later, so choosing the nearest row
  // for each would leave the first row without one. The 00:00 row can be reached only from 00:08,
  // 00:18 and 00:28; 00:38 is past the limit. All rows are ticked only if the whole chain is
  // settled together.
  std::vector<ListedRow> rows;
  std::vector<Record> confirmations;
  constexpr int kContacts = 140;  // every ten minutes, the whole day long
  for (int i = 0; i < kContacts; ++i) {
    // The row's time is text and the confirmation's a number in the same hour and minute form: for
    // i = 29, minute is 290, the row reads "0450" and the confirmation is 4 * 100 + 58 = 458. The
    // last one is 23:18, so no time runs into the next day.
    const int minute = 10 * i;
    char time[8];
    std::snprintf(time, sizeof time, "%02d%02d", minute / 60, minute % 60);
    rows.push_back(Row("JA1ABC", "24/05/04", time, "7", "CW"));
    // Each confirmation 8 minutes late: nearer the next row than its own.
    confirmations.push_back(Confirmation("JA1ABC", 20240504, (minute + 8) / 60 * 100 + (minute + 8) % 60, "40m", "", "CW"));
  }
  const MatchResult result = MatchConfirmations(confirmations, rows, LogTimeZone::kUtc);
  // There are as many confirmations as rows and a row is ticked once, so a full count means that
  // no row was left out.
  EXPECT_EQ(static_cast<std::size_t>(kContacts), result.rowsToTick.size());
  EXPECT_TRUE(result.unmatched.empty());
}

// 0315 UTC is 1215 JST, 5 minutes from the 1220 row and 15 from the 1200 row. Its copy must not
// take the 1200 row, which the third confirmation matches exactly.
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
  // The rows come in ascending order, although the first confirmation is the one that ticks row 1.
  EXPECT_EQ((std::vector<int>{0, 1}), result.rowsToTick);
  // The copy of 0315 is counted here rather than as unmatched.
  EXPECT_EQ(1, result.alreadyTicked);
  EXPECT_TRUE(result.unmatched.empty());
}

// Five confirmations fall into three counts: one for a row already ticked, two for kept contacts
// and two unmatched. rowsToTick stays empty because it holds new ticks only.
TEST(ConfirmMatcher, TickedAlreadyAndKeptContactsAreCountedApart) {
  std::vector<ListedRow> rows = {Row("JA1ABC", "24/05/04", "1200", "7", "CW"),
                                 Row("JA5TWO", "24/05/04", "1200", "7", "CW")};
  // A row the operator has ticked still takes its confirmation, but is not handed back to be
  // ticked again.
  rows[0].ticked = true;  // by the operator
  const int forty = cw::confirm::BandOfLogFreq("7");
  SearchedContacts searched;
  // JA5TWO is both kept, in 2023, and listed, in 2024, so its two confirmations show that the date
  // decides which contact each one belongs to.
  searched.kept = {Kept("JA3RCV", 20240504, 300, forty, ModeGroup::kCw), Kept("JA5TWO", 20230101, 300, forty, ModeGroup::kCw)};
  const std::vector<Record> confirmations = {
      Confirmation("JA1ABC", 20240504, 300, "40m", "", "CW"),
      Confirmation("JA3RCV", 20240504, 300, "40m", "", "CW"),  // received: kept at that time
      Confirmation("JA4NON", 20240504, 300, "40m", "", "CW"),
      Confirmation("JA5TWO", 20230101, 300, "40m", "", "CW"),  // the kept one
      Confirmation("JA5TWO", 20240504, 300, "20m", "", "CW"),  // the listed one's time, another band
  };
  const MatchResult result = MatchConfirmations(confirmations, rows, LogTimeZone::kJst, searched);
  EXPECT_TRUE(result.rowsToTick.empty());
  EXPECT_EQ(1, result.alreadyTicked);
  EXPECT_EQ(2, result.notListed);
  // An ASSERT, since the lines below index both entries.
  ASSERT_EQ(2u, result.unmatched.size());
  EXPECT_EQ(2u, result.unmatched[0].confirmation);
  EXPECT_EQ(Miss::kNotInLog, result.unmatched[0].why);
  // 0300 UTC is the listed row's 1200 JST, so the time fits and the band is what fails. The kept
  // contact of the same call is over a year away and gives no reason.
  EXPECT_EQ(4u, result.unmatched[1].confirmation);
  EXPECT_EQ(Miss::kBand, result.unmatched[1].why);
}

// The read and match results are filled in by hand, so this checks the report's wording and layout
// apart from the matcher.
TEST(ConfirmReport, LinesNameTheFileZoneTickedRowsAndUnmatchedWithWhy) {
  cw::adif::ReadResult read;
  read.records = {Confirmation("JA4NON", 20240504, 305, "", "7.025", "MFSK", "FT4"),
                  Confirmation("JA1ABC", 20240504, 300, "20m", "", "CW"),
                  CrossBand("JA2SAT", 20240504, 2350, "2m", "70cm", "FM"),
                  Confirmation("JA1ABC", 20240504, 310, "40m", "", "CW")};
  read.unreadable = 2;
  read.notConfirmations = 3;
  read.programId = "LoTW";
  // The second row's date can't be read; it is the row that the kRowTime miss below points to.
  std::vector<ListedRow> rows = {Row("JA1ABC", "24/05/04", "12:10", "7", "CW"), Row("JA1ABC", "24/05/0x", "1200", "7", "CW")};
  // Record numbers differ from the row indexes on purpose: the report must name 12 and 34, not 0
  // and 1.
  rows[0].record = 12;
  rows[1].record = 34;
  MatchResult match;
  match.rowsToTick = {0};
  // Each entry holds the confirmation's index and the reason; the kRowTime one also holds the
  // index of the row whose time can't be read, here row 1, reported as record 34.
  match.unmatched = {{0, Miss::kNotInLog}, {1, Miss::kBand}, {2, Miss::kRowTime, 1}};
  // Two of three unmatched are enough to put the zone warning at the head of the summary.
  match.zoneSlipped = 2;
  // The range says that records 5 to 900 were searched and that this was not the whole log, which
  // picks the wording of the first reason and adds the last summary line.
  const cw::confirm::ReportInput input{read, match, rows, {true, 5, 900, false}, LogTimeZone::kJst, "lotw.adi", ""};
  // Each line gives the time in the log's zone and then in UTC: 0305 UTC becomes 1205 JST. The
  // band is the log's label, so 7.025 shows as 7, and the submode FT4 shows in place of MFSK. The
  // satellite comes last, so a contact without one ends in a tab.
  const std::vector<std::string> lines = cw::confirm::UnmatchedLines(input);
  ASSERT_EQ(3u, lines.size());
  // "検索した範囲にありません（No 5～900 を検索）"
  EXPECT_EQ("JA4NON\t24/05/04\t1205\t2024/05/04\t0305\t7\tFT4\t" + cw::FormatText(cw::msg::kNotInRangeSearchedPattern, 5, 900) + "\t",
            lines[0]);
  // Only the beginning is compared, up to the tab before the reason; BAND 20m shows as 14.
  EXPECT_EQ(0u, lines[1].find("JA1ABC\t24/05/04\t1200\t2024/05/04\t0300\t14\tCW\t"));
  // Across midnight in Japan time; both bands and the satellite.
  EXPECT_EQ("JA2SAT\t24/05/05\t0850\t2024/05/04\t2350\t144/430\tFM\t" + cw::FormatText(cw::msg::kMissRowTimePattern, 34) + "\tAO-91",
            lines[2]);
  // The header names the log's zone, and each line ends in CR LF, the last one too.
  const std::string tsv = cw::confirm::UnmatchedTsv(lines, LogTimeZone::kJst);
  EXPECT_EQ("Call\tDate (JST)\tTime (JST)\tDate (UTC)\tTime (UTC)\tBand\tMode\tReason\tSatellite\r\n" + lines[0] +
                "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n",
            tsv);
  // The row's own texts are kept as logged, "12:10" with its colon, behind the record number 12.
  EXPECT_EQ((std::vector<std::string>{"12\tJA1ABC\t24/05/04\t12:10\t7\tCW"}), cw::confirm::TickedLines(input));

  const std::vector<std::string> summary = cw::confirm::SummaryLines(input);
  // The order is part of the check. Counts of zero are still written, as the 0 for rows ticked
  // before shows, and the headline gives 4 confirmations read and 1 row ticked.
  const std::vector<std::string> expected = {
      cw::FormatText(cw::msg::kConfirmZoneSlipPattern, 2),
      cw::FormatText(cw::msg::kConfirmReportHeadlinePattern, 4, 1),
      cw::FormatText(cw::msg::kConfirmSourcePattern, "lotw.adi", "LoTW"),
      cw::FormatText(cw::msg::kConfirmZonePattern, cw::msg::kZoneJstName),
      cw::FormatText(cw::msg::kConfirmReadPattern, 4),
      cw::FormatText(cw::msg::kConfirmTickedPattern, 1),
      cw::FormatText(cw::msg::kConfirmKnownPattern, 0),
      cw::FormatText(cw::msg::kConfirmUnmatchedPattern, 3),
      cw::FormatText(cw::msg::kConfirmNotConfirmationsPattern, 3),
      cw::FormatText(cw::msg::kConfirmUnreadablePattern, 2),
      cw::FormatText(cw::msg::kConfirmPartRangePattern, 5, 900),
  };
  EXPECT_EQ(expected, summary);
  // One slipped of three unmatched is no sign of the wrong zone.
  match.zoneSlipped = 1;
  // The same input is used again after match has changed, so ReportInput has to refer to match,
  // not copy it; match must therefore outlive input. The headline now comes first because the
  // warning is gone.
  EXPECT_EQ(cw::FormatText(cw::msg::kConfirmReportHeadlinePattern, 4, 1), cw::confirm::SummaryLines(input).front());
}

// The find box's status line and the report's reason take their words from here.
TEST(ConfirmReport, TheRecordsReadAreCalledTheLogOnlyAfterASearchOfTheWholeLog) {
  const struct {
    // The last flag picks the wording, not the first number: the third case starts at record 1 and
    // still may not speak of the whole log.
    cw::confirm::SearchedRange range;
    const char* text;
  } cases[] = {
      {{true, 1, 900, true}, "ログにありません（No 1～900 を検索）"},
      {{true, 5, 900, false}, "検索した範囲にありません（No 5～900 を検索）"},
      {{true, 1, 5000, false}, "検索した範囲にありません（No 1～5000 を検索）"},  // stopped at the row cap
  };
  for (const auto& c : cases) EXPECT_EQ(cw::confirm::NotInSearchedText(c.range), c.text) << c.range.first;
}

}  // namespace
