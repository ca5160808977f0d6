#include "confirm/report_text.h"

#include <cstdio>

#include "confirm/band.h"
#include "res/messages.h"

namespace cw::confirm {
namespace {

constexpr std::size_t kLineRoom = 512;
constexpr char kTsvHeader[] = "Call\tDate (UTC)\tTime (UTC)\tBand\tMode\tReason";
constexpr char kLineEnd[] = "\r\n";

template <typename... Args>
std::string Format(const char* pattern, Args... args) {
  char text[kLineRoom];
  std::snprintf(text, sizeof text, pattern, args...);
  return text;
}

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

std::vector<std::string> SummaryLines(const adif::ReadResult& read, const MatchResult& match, SearchedRange range) {
  const int readCount = static_cast<int>(read.records.size());
  const int tickedCount = static_cast<int>(match.rowsToTick.size());
  std::vector<std::string> lines = {
      Format(msg::kConfirmReportHeadlinePattern, readCount, tickedCount),
      Format(msg::kConfirmReadPattern, readCount),
      Format(msg::kConfirmTickedPattern, tickedCount),
      Format(msg::kConfirmKnownPattern, match.alreadyTicked + match.notListed),
      Format(msg::kConfirmUnmatchedPattern, static_cast<int>(match.unmatched.size())),
      Format(msg::kConfirmUnreadablePattern, read.unreadable),
  };
  if (read.damaged) lines.push_back(Format(msg::kConfirmDamagedPattern, static_cast<int>(read.damageOffset) + 1));
  if (range.known) lines.push_back(Format(msg::kConfirmRangePattern, range.first, range.last));
  return lines;
}

std::vector<std::string> UnmatchedLines(const adif::ReadResult& read, const MatchResult& match) {
  std::vector<std::string> lines;
  lines.reserve(match.unmatched.size());
  for (const Unmatched& unmatched : match.unmatched) {
    const adif::Record& record = read.records[unmatched.confirmation];
    const std::string& mode = record.submode.empty() ? record.mode : record.submode;
    lines.push_back(record.call + '\t' +
                    Format("%04d/%02d/%02d\t%04d", record.date / 10000, record.date / 100 % 100, record.date % 100,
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
