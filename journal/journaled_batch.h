#pragma once
// One batch of receipt writes into the open log, each on record in the
// journal before it is made, and its read-back right after it.
#include <optional>
#include <string>

#include "journal/journal_file.h"
#include "journal/journal_text.h"

namespace cw::journal {

class CJournaledBatch {
 public:
  // Opens the journal; Ready tells whether it can be written at all.
  CJournaledBatch(BatchKind kind, char mark);

  bool Ready() const { return file_.IsOpen() && !failed_; }
  // A journal line could not be written: write nothing more.
  bool Failed() const { return failed_; }

  // Writes the batch line, once; the first Write or Leave does it too.
  bool Begin();

  enum class Outcome { kHeld, kNotHeld, kNotWritten };
  // Journals the write, stores value as the record's receipt mark (byte 53),
  // reads the record back and journals what it holds. kNotWritten: the
  // journal failed first, and the record was not touched.
  Outcome Write(int recordNumber, const std::string& call, unsigned char before, unsigned char value);
  // Journals a record the batch leaves alone; seen: its byte 53, if it read.
  void Leave(int recordNumber, const std::string& call, std::optional<unsigned char> seen);
  // Ends a begun batch with its end line: from then on it counts as complete.
  void Finish();

 private:
  bool Append(const std::string& line);

  CJournalFile file_;
  BatchKind kind_;
  char mark_;
  bool begun_ = false;
  bool failed_ = false;
  int writes_ = 0;
};

}  // namespace cw::journal
