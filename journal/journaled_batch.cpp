#include "journal/journaled_batch.h"

#include <windows.h>

#include "hostlog/log_gateway.h"

namespace cw::journal {

CJournaledBatch::CJournaledBatch(BatchKind kind, char mark) : kind_(kind), mark_(mark) {}

void CJournaledBatch::PlanWrite(int recordNumber, const std::string& call, unsigned char before,
                                unsigned char value) {
  lines_.push_back(WriteLine(kind_, recordNumber, call, before, value));
  writes_.push_back(Planned{recordNumber, value});
}

void CJournaledBatch::PlanLeave(int recordNumber, const std::string& call, std::optional<unsigned char> seen) {
  lines_.push_back(LeftLine(recordNumber, call, seen));
}

bool CJournaledBatch::Commit() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  std::vector<std::string> lines;
  lines.reserve(lines_.size() + 1);
  lines.push_back(BatchLine(now, kind_, mark_));
  lines.insert(lines.end(), lines_.begin(), lines_.end());
  committed_ = file_.Append(lines);
  return committed_;
}

const std::vector<bool>& CJournaledBatch::WritePlanned() {
  held_.clear();
  if (!committed_) return held_;  // never a write without its line on the disk
  for (const Planned& write : writes_) {
    MarkReceived(write.recordNumber, static_cast<char>(write.value));
    // The library reports nothing: only the record itself tells whether the write held.
    const unsigned char* record = ReadRecord(write.recordNumber);
    held_.push_back(record && record[orivel::kReceiptMarkOffset] == write.value);
  }
  return held_;
}

bool CJournaledBatch::Finish() {
  if (!committed_) return false;
  std::vector<std::string> lines;
  lines.reserve(held_.size() + 1);
  for (std::size_t i = 0; i < held_.size(); ++i) lines.push_back(ResultLine(writes_[i].recordNumber, held_[i]));
  lines.push_back(EndLine(static_cast<int>(held_.size())));
  return file_.Append(lines);
}

}  // namespace cw::journal
