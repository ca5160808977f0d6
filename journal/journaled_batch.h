#pragma once
// One batch of receipt writes into the open log, on record in the journal
// before the first of them is made: the batch's write lines all go onto the
// disk with one flush, then come the writes, each read back, then the outcome
// lines and the end line with one more flush. Two flushes a batch, whatever
// its size; after a crash the journal names every record that may have been
// written.
#include <optional>
#include <string>
#include <vector>

#include "contact/record_contact.h"
#include "journal/journal_file.h"
#include "journal/journal_text.h"

namespace cw::journal {

class CJournaledBatch {
 public:
  // Opens the journal in the log's folder; Ready tells whether it can be written at all.
  // listedFrom: an update's list's start record, for undo to list it again.
  CJournaledBatch(const std::string& logFolder, BatchKind kind, char mark,
                  std::optional<int> listedFrom = std::nullopt);

  bool Ready() const { return file_.IsOpen(); }

  // Plans storing value as the record's receipt mark (byte 53) in the record
  // that shows this contact; before: the byte it holds now.
  void PlanWrite(int recordNumber, const ContactTexts& contact, unsigned char before, unsigned char value);
  // Plans a line for a record the batch leaves alone; seen: its byte 53, if it read.
  void PlanLeave(int recordNumber, const std::string& call, std::optional<unsigned char> seen);
  int PlannedWrites() const { return static_cast<int>(writes_.size()); }

  enum class CommitResult {
    kOnDisk,          // every line is on the disk: the writes may be made
    kNotWritten,      // the journal could not be written; it is as it was
    kPartlyLeftOver,  // could not be written, and what got into it could not be cut back off
  };
  // Puts the batch line and every planned line on the disk. Anything but
  // kOnDisk: nothing may be written into the log. A failed commit takes its
  // bytes back off the journal, so that no batch stands there that never
  // wrote (and the update before stays the one to undo).
  CommitResult Commit();
  // Makes the planned writes in order, after a Commit that succeeded, each
  // read back at once: what each read-back saw, in the order planned.
  const std::vector<WriteOutcome>& WritePlanned();
  // Puts the outcome lines and the end line on the disk: from then on the
  // batch counts as complete. false: they could not be written.
  bool Finish();

 private:
  struct Planned {
    int recordNumber;
    unsigned char value;
  };

  CJournalFile file_;
  BatchKind kind_;
  char mark_;
  std::optional<int> listedFrom_;
  std::vector<std::string> lines_;  // the write and left lines, for the commit
  std::vector<Planned> writes_;
  std::vector<WriteOutcome> outcomes_;
  bool committed_ = false;
};

// The message for a commit that did not put the batch on the disk.
const char* UnwritableJournalText(CJournaledBatch::CommitResult result);

}  // namespace cw::journal
