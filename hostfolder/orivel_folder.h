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

namespace cw::hostfolder {

// The keys, as the settings file names them.
inline constexpr char kLogFolderKey[] = "PATH";
inline constexpr char kLibraryFolderKey[] = "DLLPATH";

// No record count: no library, no log, or the operator cancelled.
inline constexpr int kNoCount = -1;

// The two keys' values; empty: not set.
struct FolderKeys {
  std::string logFolder;
  std::string libraryFolder;
  bool AnySet() const { return !logFolder.empty() || !libraryFolder.empty(); }
};

FolderKeys ReadFolderKeys(CIniSettings& settings);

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

// Remembers an accepted folder as both keys. Where the file cannot be
// written, or could not give the folder back whole, the folder serves this
// run only; nothing is said.
void SaveOrivelFolder(CIniSettings& settings, const std::string& folder);

// The folder picker, replaceable for tests: true and the folder's full path
// when the operator chose one, false on Cancel.
using FolderPicker = bool (*)(HWND owner, const char* title, std::string* folder);
// Installs a picker (nullptr restores the system's); returns the previous one.
FolderPicker SetFolderPicker(FolderPicker picker);

// Asks for ORIVEL's folder until one is accepted (saved, and the record
// count of its log returned) or the operator cancels (kNoCount, nothing
// changed). Each refused folder is told why.
int ChooseOrivelFolder(HWND owner, CIniSettings& settings);

// Start-up's one library cycle: the keys applied, the library loaded, the
// log's record count probed; the operator told what is missing, and asked
// for ORIVEL's folder when the library is not found and neither key is set.
// The record count, or kNoCount.
int StartUpRecordCount(HWND owner, CIniSettings& settings);

}  // namespace cw::hostfolder
