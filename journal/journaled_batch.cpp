#include "journal/journaled_batch.h"

#include <windows.h>

#include "hostlog/log_gateway.h"

namespace cw::journal {

CJournaledBatch::CJournaledBatch(BatchKind kind, char mark) : kind_(kind), mark_(mark) {}

bool CJournaledBatch::Append(const std::string& line) {
  if (!Ready()) return false;
  failed_ = !file_.Append(line);
  return !failed_;
}

bool CJournaledBatch::Begin() {
  if (begun_) return Ready();
  SYSTEMTIME now{};
  GetLocalTime(&now);
  begun_ = Append(BatchLine(now, kind_, mark_));
  return begun_;
}

CJournaledBatch::Outcome CJournaledBatch::Write(int recordNumber, const std::string& call, unsigned char before,
                                                unsigned char value) {
  if (!Begin() || !Append(WriteLine(kind_, recordNumber, call, before, value))) return Outcome::kNotWritten;
  ++writes_;
  MarkReceived(recordNumber, static_cast<char>(value));
  // The library reports nothing: only the record itself tells whether the write held.
  const unsigned char* record = ReadRecord(recordNumber);
  const bool held = record && record[orivel::kReceiptMarkOffset] == value;
  Append(ResultLine(recordNumber, held));
  return held ? Outcome::kHeld : Outcome::kNotHeld;
}

void CJournaledBatch::Leave(int recordNumber, const std::string& call, std::optional<unsigned char> seen) {
  if (Begin()) Append(LeftLine(recordNumber, call, seen));
}

void CJournaledBatch::Finish() {
  if (begun_ && Ready()) Append(EndLine(writes_));
}

}  // namespace cw::journal
