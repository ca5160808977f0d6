#pragma once
// The journal file, "CardWatch.journal" in the working folder: beside the log
// that the library opens there, so each log folder keeps its own.
#include <windows.h>

#include <string>
#include <vector>

namespace cw::journal {

inline constexpr char kJournalFileName[] = "CardWatch.journal";

// Appends lines to the journal: a group of lines goes to the file with one
// write and onto the disk with one flush.
class CJournalFile {
 public:
  // Opens the journal for appending (creating it), or fails to: IsOpen.
  CJournalFile();
  ~CJournalFile();
  CJournalFile(const CJournalFile&) = delete;
  CJournalFile& operator=(const CJournalFile&) = delete;

  bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }
  // Writes the lines, each with its CRLF, and flushes them: true when they
  // are on the disk.
  bool Append(const std::vector<std::string>& lines);

 private:
  bool WriteAll(const std::string& bytes);

  HANDLE file_ = INVALID_HANDLE_VALUE;
  // The journal ends in mid-line (a crash, an editor): our first line must
  // start on a line of its own.
  bool lineEndOwed_ = false;
};

// How many times this process has flushed a journal, and the milliseconds
// its journal writes and flushes took: what the benchmark reports per update.
long JournalFlushCount();
double JournalMilliseconds();

// The journal's whole text; empty when there is none or it cannot be read.
std::string ReadJournal();

}  // namespace cw::journal
