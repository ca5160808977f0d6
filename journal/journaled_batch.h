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

#include "journal/journal_file.h"
#include "journal/journal_text.h"

namespace cw::journal {

class CJournaledBatch {
 public:
  // Opens the journal; Ready tells whether it can be written at all.
  CJournaledBatch(BatchKind kind, char mark);

  bool Ready() const { return file_.IsOpen(); }

  // Plans storing value as the record's receipt mark (byte 53); before: the
  // byte it holds now.
  void PlanWrite(int recordNumber, const std::string& call, unsigned char before, unsigned char value);
  // Plans a line for a record the batch leaves alone; seen: its byte 53, if it read.
  void PlanLeave(int recordNumber, const std::string& call, std::optional<unsigned char> seen);
  int PlannedWrites() const { return static_cast<int>(writes_.size()); }

  // Puts the batch line and every planned line on the disk. false: the
  // journal cannot be written, and nothing may be written into the log.
  bool Commit();
  // Makes the planned writes in order, after a Commit that succeeded, each
  // read back at once: whether each held, in the order planned.
  const std::vector<bool>& WritePlanned();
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
  std::vector<std::string> lines_;  // the write and left lines, for the commit
  std::vector<Planned> writes_;
  std::vector<bool> held_;
  bool committed_ = false;
};

}  // namespace cw::journal
