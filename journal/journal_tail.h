#pragma once
// The end of the journal, read backwards from its last byte in blocks and
// only as far as the batches that decide what undo offers: the last batch,
// and when that is an undo, back to the update it takes back. What this
// costs depends on those batches and whatever damage follows them, never on
// how long the journal has grown over the years (past 4 GB as well); what it
// holds, on those batches alone.
#include <cstddef>
#include <string>

#include "journal/journal_text.h"

namespace cw::journal {

// A journal as the tail reader sees it: its size, and bytes read at an offset.
class CJournalSource {
 public:
  virtual ~CJournalSource() = default;
  // The size in bytes, or a negative number when it cannot be told.
  virtual long long Size() = 0;
  // Reads exactly count bytes at offset; false when it cannot.
  virtual bool ReadAt(long long offset, char* into, std::size_t count) = 0;
};

// The blocks the tail reader reads: the first ones small, since the last
// batch mostly is, growing to the largest.
inline constexpr std::size_t kFirstTailBlockBytes = 4 * 1024;
inline constexpr std::size_t kTailBlockBytes = 64 * 1024;
// What the end of the journal says, as ReadTail over the whole text would
// say it. Nothing when the source cannot be read.
JournalTail ReadTailFrom(CJournalSource& source);

// The same for the journal in the log's folder; nothing when there is none
// or it cannot be read.
JournalTail ReadJournalTail(const std::string& logFolder);
// How many times this process has read a journal's tail (ReadJournalTail):
// what the tests count an undo's reads by.
long JournalTailReadCount();

}  // namespace cw::journal
