/*
 * Carries one batch from plan to finished journal entry. Planning only gathers lines and values in
 * memory; Commit appends them to the journal, WritePlanned then changes the log, and Finish
 * appends what the read-backs saw. The calls must come in that order, and committed_ holds back
 * the last two until the commit has succeeded.
 */
#include "journal/journaled_batch.h"

#include <windows.h>

#include "hostlog/log_gateway.h"
#include "res/messages.h"

namespace cw::journal {

CJournaledBatch::CJournaledBatch(const std::string& logFolder, BatchKind kind, char mark,
                                 std::optional<int> listedFrom)
    : file_(logFolder), kind_(kind), mark_(mark), listedFrom_(listedFrom) {}

void CJournaledBatch::PlanWrite(int recordNumber, const ContactTexts& contact, unsigned char before,
                                unsigned char value) {
  lines_.push_back(WriteLine(kind_, recordNumber, contact, before, value));
  writes_.push_back(Planned{recordNumber, value});
}

// Adds a line but no entry in writes_, so the record is neither written nor counted: two writes
// and one left record end with a count of 2.
void CJournaledBatch::PlanLeave(int recordNumber, const std::string& call, std::optional<unsigned char> seen) {
  lines_.push_back(LeftLine(recordNumber, call, seen));
}

CJournaledBatch::CommitResult CJournaledBatch::Commit() {
  if (!file_.IsOpen()) return CommitResult::kNotWritten;
  // Where the journal ends now: a commit that fails is cut back to it.
  const long long length = file_.Length();
  SYSTEMTIME now{};
  GetLocalTime(&now);
  std::vector<std::string> lines;
  lines.reserve(lines_.size() + 1);
  // Goes out even when nothing was planned, so an empty undo is still journaled.
  lines.push_back(BatchLine(now, kind_, mark_, listedFrom_));
  lines.insert(lines.end(), lines_.begin(), lines_.end());
  committed_ = file_.Append(lines);
  if (committed_) return CommitResult::kOnDisk;
  return file_.CutBackTo(length) ? CommitResult::kNotWritten : CommitResult::kPartlyLeftOver;
}

// The reference is to a member: it lasts as long as the batch, and another call refills it.
const std::vector<WriteOutcome>& CJournaledBatch::WritePlanned() {
  outcomes_.clear();
  if (!committed_) return outcomes_;  // never a write without its line on the disk
  for (const Planned& write : writes_) {
    MarkReceived(write.recordNumber, static_cast<char>(write.value));
    // The library reports nothing: only the record itself tells whether the
    // write held. A record that does not read back may hold it all the same.
    const unsigned char* record = ReadRecord(write.recordNumber);
    if (!record) {
      outcomes_.push_back(WriteOutcome::kUnread);
    } else {
      // Both sides are unsigned char, so a value above 0x7F compares correctly.
      outcomes_.push_back(record[orivel::kReceiptMarkOffset] == write.value ? WriteOutcome::kHeld
                                                                              : WriteOutcome::kNotHeld);
    }
  }
  return outcomes_;
}

bool CJournaledBatch::Finish() {
  if (!committed_) return false;
  std::vector<std::string> lines;
  lines.reserve(outcomes_.size() + 1);
  // outcomes_[i] belongs to writes_[i], as WritePlanned adds exactly one outcome per planned
  // write, unread ones included.
  for (std::size_t i = 0; i < outcomes_.size(); ++i) lines.push_back(ResultLine(writes_[i].recordNumber, outcomes_[i]));
  lines.push_back(EndLine(static_cast<int>(outcomes_.size())));
  return file_.Append(lines);
}

// Meant for failed commits only: kOnDisk would also get the plain unwritable text.
const char* UnwritableJournalText(CJournaledBatch::CommitResult result) {
  return result == CJournaledBatch::CommitResult::kPartlyLeftOver ? msg::kJournalUnwritableLeftOver
                                                                   : msg::kJournalUnwritable;
}

}  // namespace cw::journal
