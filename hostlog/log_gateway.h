#pragma once
// The only code that calls the ORIVEL library. It is loaded by name at the
// start of each operation and released at its end; nothing stays loaded.
//
// Order within one operation: LoadHostLibrary, any ProbeRecordCount, OpenLog,
// any mix of ReadRecord and MarkReceived, CloseLog, UnloadHostLibrary. After a
// failed OpenLog the library is released directly, with no CloseLog. The two
// scopes below keep that order on every path, an exception included.
#include <windows.h>

#include "hostlog/log_record.h"

namespace cw {

// Loads "orivel50.dll" (from where hostlog/library_place.h says) and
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

// Opens the log for one operation in the library that its scope loaded, and
// closes it when the operation's scope ends, on every path that opened it.
// Declared after the library's scope, it ends first: the log is closed
// before the library is released (the real library may otherwise keep
// ORIVEL's log locked until the process ends).
class COpenLogScope {
 public:
  explicit COpenLogScope(const CHostLibraryScope& library) : opened_(library.Loaded() && OpenLog() == 0) {}
  ~COpenLogScope() {
    if (opened_) CloseLog();
  }
  COpenLogScope(const COpenLogScope&) = delete;
  COpenLogScope& operator=(const COpenLogScope&) = delete;
  bool Opened() const { return opened_; }

 private:
  bool opened_;
};

// For an operation that writes: the library loaded and the log open, or the
// operator told why not (a missing library, or ORIVEL holding the log).
bool LogOpenedOrSaid(HWND owner, const CHostLibraryScope& library, const COpenLogScope& log);

}  // namespace cw
