#pragma once
// The texts of a confirmation file's report: the summary lines, one line per
// unmatched confirmation, and those lines as tab-separated text for Ctrl+C.
#include <string>
#include <vector>

#include "adif/adif_reader.h"
#include "confirm/matcher.h"

namespace cw::confirm {

// The records the list was searched from, to say what "not in the log" covers.
struct SearchedRange {
  bool known = false;
  int first = 0;
  int last = 0;
};

// The summary: the headline first, then the counts (Shift-JIS), and last
// the awards' line when there is one.
std::vector<std::string> SummaryLines(const adif::ReadResult& read, const MatchResult& match, SearchedRange range,
                                      const std::string& awardsLine = std::string());
// Each unmatched confirmation: call, date (yyyy/mm/dd), time (hhmm UTC), band,
// mode and why, separated by tabs.
std::vector<std::string> UnmatchedLines(const adif::ReadResult& read, const MatchResult& match);
// The unmatched lines under a header line, CRLF line ends, for a spreadsheet.
std::string UnmatchedTsv(const std::vector<std::string>& unmatchedLines);

}  // namespace cw::confirm
