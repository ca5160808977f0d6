#pragma once
// The journal file, "CardWatch.journal" in the log's folder it is handed:
// beside the log, so each log folder keeps its own. The working folder plays
// no part.
#include <windows.h>

#include <string>
#include <vector>

namespace cw::journal {

inline constexpr char kJournalFileName[] = "CardWatch.journal";

// The journal's full path in the log's folder.
std::string JournalPath(const std::string& logFolder);

// Writes bytes to the journal file, as WriteFile does; tests replace it to
// make the file fail part of the way through a write (a full disk).
using JournalWriter = BOOL (*)(HANDLE file, const void* bytes, DWORD count, DWORD* written);
// Installs a writer (nullptr restores WriteFile); returns the previous one.
JournalWriter SetJournalWriter(JournalWriter writer);

// Appends lines to the journal: a group of lines goes to the file with one
// write and onto the disk with one flush.
class CJournalFile {
 public:
  // Opens the log folder's journal for appending (creating it), or fails to: IsOpen.
  explicit CJournalFile(const std::string& logFolder);
  ~CJournalFile();
  CJournalFile(const CJournalFile&) = delete;
  CJournalFile& operator=(const CJournalFile&) = delete;

  bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }
  // Writes the lines, each with its CRLF, and flushes them: true when they
  // are on the disk.
  bool Append(const std::vector<std::string>& lines);

  // The journal's length in bytes now; negative when it cannot be told.
  long long Length() const;
  // Cuts the journal back to a length it had (what a failed Append left of
  // its lines goes), onto the disk: true when done.
  bool CutBackTo(long long length);

 private:
  bool WriteAll(const std::string& bytes);

  HANDLE file_ = INVALID_HANDLE_VALUE;
  // The journal ends in mid-line (a crash, an editor): our first line must
  // start on a line of its own.
  bool lineEndOwed_ = false;
};

// What tells that a journal changed: its length and the time of its last
// write; a journal that is not there has the stamp of none.
struct JournalStamp {
  bool exists = false;
  unsigned long long bytes = 0;
  unsigned long long writtenAt = 0;  // FILETIME ticks
  bool operator==(const JournalStamp& other) const {
    return exists == other.exists && bytes == other.bytes && writtenAt == other.writtenAt;
  }
  bool operator!=(const JournalStamp& other) const { return !(*this == other); }
};
// The log folder's journal's stamp now.
JournalStamp StampOfJournal(const std::string& logFolder);

// How many times this process has flushed a journal, and the milliseconds
// its journal writes and flushes took: what the benchmark reports per update.
long JournalFlushCount();
double JournalMilliseconds();

}  // namespace cw::journal
