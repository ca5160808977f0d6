#pragma once
// The journal's text, apart from any file: how each line is written and how
// the last complete batch is read back from whatever the file holds.
//
// A batch is one update or one undo:
//   2026/12/15 19:43:07 <TAB> update <TAB> *          the batch line: local time, kind, mark
//   write <TAB> 2 <TAB> JA1ABC <TAB> 20 <TAB> *         before a write: record, call, byte 53 as
//                                                     read, the byte written (undo: in hex)
//   held <TAB> 2          or   not held <TAB> 2        after it: what the read-back saw
//   left <TAB> 7 <TAB> JA1XYZ <TAB> 4A                undo only: a record it left alone
//   end <TAB> 1                                       the batch is whole: the number of writes
// Lines end in CRLF. A batch without its end line (cut by a crash) or with a
// line that does not belong is not complete; undo never works from it.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace cw::journal {

enum class BatchKind { kUpdate, kUndo };

// Two upper-case hex digits, as the journal writes a byte.
std::string HexByte(unsigned char byte);

std::string BatchLine(const SYSTEMTIME& localTime, BatchKind kind, char mark);
std::string WriteLine(BatchKind kind, int recordNumber, const std::string& call, unsigned char before,
                      unsigned char written);
std::string ResultLine(int recordNumber, bool held);
// A record an undo did not touch; unreadable: it did not read at all.
std::string LeftLine(int recordNumber, const std::string& call, std::optional<unsigned char> seen);
std::string EndLine(int writes);

// One journaled write and its outcome.
struct JournaledWrite {
  int recordNumber = 0;
  std::string call;
  unsigned char before = 0;  // byte 53 just before the write
  bool held = false;
};

struct Batch {
  BatchKind kind = BatchKind::kUpdate;
  char mark = '\0';
  std::vector<JournaledWrite> writes;

  int HeldCount() const;
};

// The last batch of the text that is complete and reads without fault;
// nothing when there is none. Damaged lines never make it fail.
std::optional<Batch> LastCompleteBatch(const std::string& text);

// The update that undo would take back: the last complete batch, when it is
// an update and at least one of its writes held.
std::optional<Batch> UndoableUpdate(const std::string& text);

}  // namespace cw::journal
