#pragma once
// The journal file, "CardWatch.journal" in the working folder: beside the log
// that the library opens there, so each log folder keeps its own.
#include <windows.h>

#include <string>

namespace cw::journal {

inline constexpr char kJournalFileName[] = "CardWatch.journal";

// Appends lines to the journal; each is on the disk when Append returns.
class CJournalFile {
 public:
  // Opens the journal for appending (creating it), or fails to: IsOpen.
  CJournalFile();
  ~CJournalFile();
  CJournalFile(const CJournalFile&) = delete;
  CJournalFile& operator=(const CJournalFile&) = delete;

  bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }
  // Writes the line and its CRLF and flushes them; false when that failed.
  bool Append(const std::string& line);

 private:
  bool WriteAll(const std::string& bytes);

  HANDLE file_ = INVALID_HANDLE_VALUE;
};

// The journal's whole text; empty when there is none or it cannot be read.
std::string ReadJournal();

}  // namespace cw::journal
