#include "confirm/report_text.h"

#include "confirm/band.h"
#include "framework/format_text.h"
#include "res/messages.h"

namespace cw::confirm {
namespace {

constexpr char kTsvHeader[] = "Call\tDate (UTC)\tTime (UTC)\tBand\tMode\tReason";
constexpr char kLineEnd[] = "\r\n";

const char* MissText(Miss why) {
  switch (why) {
    case Miss::kTime: return msg::kMissTime;
    case Miss::kBand: return msg::kMissBand;
    case Miss::kMode: return msg::kMissMode;
    case Miss::kNotInLog: break;
  }
  return msg::kMissNotInLog;
}

// The band as the log names it, or as the file gave it when no band is known.
std::string BandText(const adif::Record& record) {
  const int band = BandOfAdif(record.band.c_str(), record.freq.c_str());
  if (band != kNoBand) return BandLabel(band);
  return record.band.empty() ? record.freq : record.band;
}

}  // namespace

std::vector<std::string> SummaryLines(const adif::ReadResult& read, const MatchResult& match, SearchedRange range,
                                      const std::string& awardsLine) {
  const int readCount = static_cast<int>(read.records.size());
  const int tickedCount = static_cast<int>(match.rowsToTick.size());
  std::vector<std::string> lines = {
      FormatText(msg::kConfirmReportHeadlinePattern, readCount, tickedCount),
      FormatText(msg::kConfirmReadPattern, readCount),
      FormatText(msg::kConfirmTickedPattern, tickedCount),
      FormatText(msg::kConfirmKnownPattern, match.alreadyTicked + match.notListed),
      FormatText(msg::kConfirmUnmatchedPattern, static_cast<int>(match.unmatched.size())),
      FormatText(msg::kConfirmUnreadablePattern, read.unreadable),
  };
  if (read.damaged) lines.push_back(FormatText(msg::kConfirmDamagedPattern, static_cast<int>(read.damageOffset) + 1));
  if (range.known) lines.push_back(FormatText(msg::kConfirmRangePattern, range.first, range.last));
  if (!awardsLine.empty()) lines.push_back(awardsLine);
  return lines;
}

std::vector<std::string> UnmatchedLines(const adif::ReadResult& read, const MatchResult& match) {
  std::vector<std::string> lines;
  lines.reserve(match.unmatched.size());
  for (const Unmatched& unmatched : match.unmatched) {
    const adif::Record& record = read.records[unmatched.confirmation];
    const std::string& mode = record.submode.empty() ? record.mode : record.submode;
    lines.push_back(record.call + '\t' +
                    FormatText("%04d/%02d/%02d\t%04d", record.date / 10000, record.date / 100 % 100, record.date % 100,
                           record.timeOn) +
                    '\t' + BandText(record) + '\t' + mode + '\t' + MissText(unmatched.why));
  }
  return lines;
}

std::string UnmatchedTsv(const std::vector<std::string>& unmatchedLines) {
  std::string text = std::string(kTsvHeader) + kLineEnd;
  for (const std::string& line : unmatchedLines) text += line + kLineEnd;
  return text;
}

}  // namespace cw::confirm
