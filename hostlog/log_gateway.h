#pragma once
// The only code that calls the ORIVEL library. It is loaded at the start of
// each operation from the folder the operation hands over, and released at
// its end; nothing stays loaded.
//
// Order within one operation: LoadHostLibrary, any ProbeRecordCount, OpenLog,
// any mix of ReadRecord and MarkReceived, CloseLog, UnloadHostLibrary. After a
// failed OpenLog the library is released directly, with no CloseLog. The two
// scopes below keep that order on every path, an exception included.
#include <windows.h>

#include <string>

#include "hostlog/library_place.h"
#include "hostlog/log_record.h"

namespace cw {

// Loads "orivel50.dll" from the folder (by its bare name when it is empty)
// and looks up its five entry points. Returns 0, or -1 when the library is
// missing or lacks an entry point (nothing stays loaded).
int LoadHostLibrary(const std::string& libraryFolder);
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

// One operation in ORIVEL's folder: the working folder made the log's
// folder (the library opens the log by a relative name), then the library
// loaded from its folder. When the scope ends, on every path, the library is
// released and the working folder is put back as it was. A log folder that
// cannot be entered loads nothing: the library would open another log.
class CHostLibraryScope {
 public:
  explicit CHostLibraryScope(const OrivelFolder& folder);
  ~CHostLibraryScope();
  CHostLibraryScope(const CHostLibraryScope&) = delete;
  CHostLibraryScope& operator=(const CHostLibraryScope&) = delete;
  bool Loaded() const { return loaded_; }

 private:
  std::string previousWorkingFolder_;
  bool inLogFolder_;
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
