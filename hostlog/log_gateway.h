#pragma once
// The only code that calls the ORIVEL library. It is loaded by name at the
// start of each operation and released at its end; nothing stays loaded.
//
// Order within one operation: LoadHostLibrary, any ProbeRecordCount, OpenLog,
// any mix of ReadRecord and MarkReceived, CloseLog, UnloadHostLibrary. After a
// failed OpenLog the library is released directly, with no CloseLog.
#include <windows.h>

#include "hostlog/log_record.h"

namespace cw {

// Loads "orivel50.dll" (from where hostfolder/library_place.h says) and
// looks up its five entry points. Returns 0, or -1 when the library is
// missing or lacks an entry point (nothing stays loaded).
int LoadHostLibrary();
void UnloadHostLibrary();

// Opens the log in a temporary context and returns its record count, or -1.
int ProbeRecordCount();

// Opens the log in the shared context: 0 on success, the library's non-zero result otherwise.
int OpenLog();
void CloseLog();

// Reads record n (1-based) into the shared record buffer: its address, or
// nullptr when the library did not read it. The next call overwrites it.
unsigned char* ReadRecord(int recordNumber);

// Asks the library to store the receipt mark in record n.
void MarkReceived(int recordNumber, char mark);

}  // namespace cw

namespace cw {

// Loads the library for one operation and releases it when the operation's
// scope ends, on every path that loaded it.
class CHostLibraryScope {
 public:
  CHostLibraryScope() : loaded_(LoadHostLibrary() == 0) {}
  ~CHostLibraryScope() {
    if (loaded_) UnloadHostLibrary();
  }
  CHostLibraryScope(const CHostLibraryScope&) = delete;
  CHostLibraryScope& operator=(const CHostLibraryScope&) = delete;
  bool Loaded() const { return loaded_; }

 private:
  bool loaded_;
};

// For an operation that writes: the library loaded and the log open, or the
// operator told why not (a missing library, or ORIVEL holding the log).
bool LogOpenedOrSaid(HWND owner, const CHostLibraryScope& library);

}  // namespace cw
