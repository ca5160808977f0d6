#pragma once
// The texts of a confirmation file's report: the summary lines, the rows
// ticked, one line per unmatched confirmation, and those lines as
// tab-separated text for Ctrl+C.
#include <string>
#include <vector>

#include "adif/adif_reader.h"
#include "confirm/matcher.h"
#include "confirm/searched_range.h"

namespace cw::confirm {

// What one match is reported from.
struct ReportInput {
  const adif::ReadResult& read;
  const MatchResult& match;
  const std::vector<ListedRow>& rows;  // as matched
  SearchedRange range;
  LogTimeZone zone;
  std::string fileName;  // as shown: the name, without its folder
  // After a search of the whole log: what the rows ticked newly confirm (last).
  std::string awardsLine;
};

// The summary: the headline first (after a word on the zone, when the misses
// suggest the wrong one), then the counts (Shift-JIS), and last the awards'
// line when there is one.
std::vector<std::string> SummaryLines(const ReportInput& input);
// The ticked rows: No, call, date, time, band and mode, separated by tabs.
std::vector<std::string> TickedLines(const ReportInput& input);
// Each unmatched confirmation: call, date and time in the log's zone, date
// (yyyy/mm/dd) and time (hhmm) in UTC, band, mode, why and the satellite,
// separated by tabs.
std::vector<std::string> UnmatchedLines(const ReportInput& input);
// The headings above the unmatched lines, in the log's zone.
std::string UnmatchedColumns(LogTimeZone zone);
// The unmatched lines under a header line, CRLF line ends, for a spreadsheet.
std::string UnmatchedTsv(const std::vector<std::string>& unmatchedLines, LogTimeZone zone);
// The zone's name in the report, and its short form in headings.
const char* ZoneName(LogTimeZone zone);
const char* ZoneShortName(LogTimeZone zone);

}  // namespace cw::confirm
