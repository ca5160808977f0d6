/*
 * Turns the result of one match into the lines of the report and the text copied from it. The
 * match holds indices into the records read and into the rows, so all three in ReportInput must
 * belong to the same match. The summary takes counts and notices from them, while the ticked and
 * unmatched lists give one tab-separated line for each entry, in the match's order. The copied
 * text is built from unmatched lines already made, under a header of its own.
 */
#include "confirm/report_text.h"

#include "confirm/band.h"
#include "framework/format_text.h"
#include "res/messages.h"

namespace cw::confirm {
namespace {

// Both %s take the short name of the log's zone. The nine columns stand in the order in which
// UnmatchedLines writes its fields, so a change to one needs the same change in the other.
constexpr char kTsvHeaderPattern[] =
    "Call\tDate (%s)\tTime (%s)\tDate (UTC)\tTime (UTC)\tBand\tMode\tReason\tSatellite";
constexpr char kLineEnd[] = "\r\n";
// The log's dates are written with two-digit years.
constexpr int kYearsPerCentury = 100;

std::string MissText(const ReportInput& input, const Unmatched& unmatched) {
  switch (unmatched.why) {
    case Miss::kTime: return msg::kMissTime;
    case Miss::kBand: return msg::kMissBand;
    case Miss::kMode: return msg::kMissMode;
    // Only this reason carries a row; for the others it stays -1 and must not be used as an index.
    case Miss::kRowTime: return FormatText(msg::kMissRowTimePattern, input.rows[unmatched.row].record);
    case Miss::kNotInLog: break;
  }
  // Without a known range first and last mean nothing, so the text without record numbers is used.
  if (!input.range.known) return msg::kMissNotInLog;
  return NotInSearchedText(input.range);
}

// The band as the log names it, or as the file gave it when no band is known.
std::string OneBandText(const std::string& bandName, const std::string& freq) {
  const int band = BandOfAdif(bandName.c_str(), freq.c_str());
  if (band != kNoBand) return BandLabel(band);
  return bandName.empty() ? freq : bandName;
}

// The transmit band, and the receive band after it where it differs.
std::string BandText(const adif::Record& record) {
  const std::string transmit = OneBandText(record.band, record.freq);
  // With neither receive field there is no second band to name.
  if (record.bandRx.empty() && record.freqRx.empty()) return transmit;
  const std::string receive = OneBandText(record.bandRx, record.freqRx);
  // The texts are compared, not the fields: a receive band given only by its frequency is left out
  // when it comes to the same label as the transmit band.
  return receive == transmit ? transmit : transmit + "/" + receive;
}

}  // namespace

const char* ZoneName(LogTimeZone zone) { return zone == LogTimeZone::kJst ? msg::kZoneJstName : msg::kZoneUtcName; }

const char* ZoneShortName(LogTimeZone zone) { return zone == LogTimeZone::kJst ? "JST" : "UTC"; }

std::vector<std::string> SummaryLines(const ReportInput& input) {
  const adif::ReadResult& read = input.read;
  const MatchResult& match = input.match;
  const int readCount = static_cast<int>(read.records.size());
  const int tickedCount = static_cast<int>(match.rowsToTick.size());
  const int unmatchedCount = static_cast<int>(match.unmatched.size());
  std::vector<std::string> lines;
  // The zone notice needs more than half of the misses to be slipped: 3 of 5 give it (6 > 5), 2 of
  // 4 do not (4 > 4). It is pushed first, so it stands above the headline.
  if (match.zoneSlipped > 0 && match.zoneSlipped * 2 > unmatchedCount) {
    lines.push_back(FormatText(msg::kConfirmZoneSlipPattern, match.zoneSlipped));
  }
  lines.push_back(FormatText(msg::kConfirmReportHeadlinePattern, readCount, tickedCount));
  lines.push_back(FormatText(msg::kConfirmSourcePattern, input.fileName.c_str(), adif::ServiceName(read.programId)));
  lines.push_back(FormatText(msg::kConfirmZonePattern, ZoneName(input.zone)));
  lines.push_back(FormatText(msg::kConfirmReadPattern, readCount));
  lines.push_back(FormatText(msg::kConfirmTickedPattern, tickedCount));
  // Both counts are confirmations that found their contact but gave no new tick, so they are shown
  // as one sum and kept out of the unmatched.
  lines.push_back(FormatText(msg::kConfirmKnownPattern, match.alreadyTicked + match.notListed));
  lines.push_back(FormatText(msg::kConfirmUnmatchedPattern, unmatchedCount));
  lines.push_back(FormatText(msg::kConfirmNotConfirmationsPattern, read.notConfirmations));
  lines.push_back(FormatText(msg::kConfirmUnreadablePattern, read.unreadable));
  if (read.damaged) {
    // The offset counts from 0, the report from 1: damage at offset 0 is shown as byte 1.
    const int byte = static_cast<int>(read.damageOffset) + 1;
    lines.push_back(read.cutByDamage > 0 ? FormatText(msg::kConfirmDamagedCutPattern, byte, read.cutByDamage)
                                         : FormatText(msg::kConfirmDamagedPattern, byte));
  }
  if (input.range.known) {
    lines.push_back(FormatText(input.range.wholeLog ? msg::kConfirmRangePattern : msg::kConfirmPartRangePattern,
                               input.range.first, input.range.last));
  }
  if (!input.awardsLine.empty()) lines.push_back(input.awardsLine);
  return lines;
}

std::vector<std::string> TickedLines(const ReportInput& input) {
  std::vector<std::string> lines;
  lines.reserve(input.match.rowsToTick.size());
  for (int index : input.match.rowsToTick) {
    // The index is a place in the rows as they were matched; a list read again in another order
    // would name the wrong contacts.
    const ListedRow& row = input.rows[index];
    // A frequency that gives no band is shown below as the row has it, so the column is not lost.
    const int band = BandOfLogFreq(row.freq.c_str());
    lines.push_back(std::to_string(row.record) + '\t' + row.call + '\t' + row.date + '\t' + row.time + '\t' +
                    (band != kNoBand ? std::string(BandLabel(band)) : row.freq) + '\t' + row.mode);
  }
  return lines;
}

std::vector<std::string> UnmatchedLines(const ReportInput& input) {
  std::vector<std::string> lines;
  lines.reserve(input.match.unmatched.size());
  // Minutes are counted in UTC, so a log kept in UTC needs no shift.
  const long long shift = input.zone == LogTimeZone::kJst ? kJstOffsetMinutes : 0;
  for (const Unmatched& unmatched : input.match.unmatched) {
    const adif::Record& record = input.read.records[unmatched.confirmation];
    // The SUBMODE is the closer name where there is one: MODE MFSK with SUBMODE FT4 is shown as
    // FT4.
    const std::string& mode = record.submode.empty() ? record.mode : record.submode;
    const long long minutes = UtcMinutes(record.date, record.timeOn);
    const CivilTime utc = CivilOfMinutes(minutes);
    // The shift is added to the minutes and not to the hour, so that the date turns too: 1530 UTC
    // on 31 December becomes 0030 on 1 January in JST.
    const CivilTime local = CivilOfMinutes(minutes + shift);
    lines.push_back(record.call + '\t' +
                    FormatText("%02d/%02d/%02d\t%02d%02d\t%04d/%02d/%02d\t%02d%02d", local.year % kYearsPerCentury,
                               local.month, local.day, local.hour, local.minute, utc.year, utc.month, utc.day,
                               utc.hour, utc.minute) +
                    '\t' + BandText(record) + '\t' + mode + '\t' + MissText(input, unmatched) + '\t' + record.satName);
  }
  return lines;
}

std::string UnmatchedColumns(LogTimeZone zone) {
  return FormatText(msg::kConfirmUnmatchedColumnsPattern, ZoneShortName(zone), ZoneShortName(zone));
}

std::string UnmatchedTsv(const std::vector<std::string>& unmatchedLines, LogTimeZone zone) {
  std::string text = FormatText(kTsvHeaderPattern, ZoneShortName(zone), ZoneShortName(zone)) + kLineEnd;
  // Each line gets its line end, the last one too; with no lines the text is the header alone.
  for (const std::string& line : unmatchedLines) text += line + kLineEnd;
  return text;
}

}  // namespace cw::confirm
