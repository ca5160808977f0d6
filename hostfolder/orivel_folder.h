#pragma once
// ORIVEL's folder: where the log is (the working folder) and where its
// library is. The settings keys PATH and DLLPATH (section Aplication) name
// them; without either, the program works in the folder it was started in
// and loads the library by its bare name. When the library cannot be found
// at start and neither key is set, the operator picks ORIVEL's folder once;
// the system menu's item picks it again at any time.
#include <windows.h>

#include <string>

#include "settings/ini_settings.h"
#include "settings/program_keys.h"

namespace cw::hostfolder {

// The keys are kLogFolderKey and kLibraryFolderKey of the program's key
// table; the longest folder path they hold is also the longest a pick may give.
using cw::kLongestFolderPath;

// No record count: no library, no log, or the operator cancelled.
inline constexpr int kNoCount = -1;

// The two keys' values, read whole; empty: not set.
struct FolderKeys {
  std::string logFolder;
  std::string libraryFolder;
  // Longer than kLongestFolderPath: the value holds only its first bytes.
  bool logFolderTooLong = false;
  bool libraryFolderTooLong = false;
  bool AnySet() const { return !logFolder.empty() || !libraryFolder.empty(); }
};

FolderKeys ReadFolderKeys(CIniSettings& settings);

// Tells the operator of each key that cannot serve (too long, or a PATH that
// names no folder) by its name and value, and takes it as not set. True when
// there was one: ORIVEL's folder is then asked for.
bool RefuseUnusableKeys(HWND owner, FolderKeys* keys);

// Makes the keys take effect, before anything touches the log: PATH, where
// it names an existing folder, becomes the working folder; DLLPATH becomes
// the folder every load takes the library from. A relative folder is taken
// from the working folder as started.
void ApplyFolderKeys(const FolderKeys& keys);

// What a folder the operator picked gives.
enum class FolderOutcome {
  kAccepted,   // the library loads from it and the log opens there
  kNoLibrary,  // no library loads from it
  kLogHeld,    // the library loads, but the log does not open (ORIVEL holds it, or there is none)
};
struct FolderTrial {
  FolderOutcome outcome;
  int recordCount;  // of the accepted folder's log; kNoCount otherwise
};

// Tries the folder as ORIVEL's: made the working folder and the library's
// folder, then the library loaded and the log probed. An accepted folder
// stays both; a refused one leaves the working folder and the library's
// folder as they were.
FolderTrial TryOrivelFolder(const std::string& folder);

// Remembers an accepted folder as both keys, and reads them back: true when
// the next start takes this folder. Otherwise (the file cannot be written)
// the folder serves this run only, and the operator is told what the next
// start does instead: open the folder the file still names, or ask again.
bool SaveOrivelFolder(HWND owner, CIniSettings& settings, const std::string& folder);

// The folder picker, replaceable for tests: true and the folder's full path
// when the operator chose one, false on Cancel.
using FolderPicker = bool (*)(HWND owner, const char* title, std::string* folder);
// Installs a picker (nullptr restores the system's); returns the previous one.
FolderPicker SetFolderPicker(FolderPicker picker);

// Asks for ORIVEL's folder until one is accepted (saved, and the record
// count of its log returned) or the operator cancels (kNoCount, nothing
// changed). Each refused folder is told why; a path longer than
// kLongestFolderPath is refused before it is tried.
int ChooseOrivelFolder(HWND owner, CIniSettings& settings);

// Start-up's one library cycle: the keys applied, the library loaded, the
// log's record count probed; the operator told what is missing, and asked
// for ORIVEL's folder when the library is not found and neither key is set,
// or when a key cannot serve (the probe follows a Cancel).
// The record count, or kNoCount.
int StartUpRecordCount(HWND owner, CIniSettings& settings);

}  // namespace cw::hostfolder
