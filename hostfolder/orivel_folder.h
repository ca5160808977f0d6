#pragma once
// ORIVEL's folder: where the log is and where its library is, given as a
// value (cw::OrivelFolder) that the main window holds and hands to each
// operation. The settings keys PATH and DLLPATH (section Aplication) name
// them; without either, the log is in the folder the program was started in
// and the library is loaded by its bare name. When the library cannot be
// found at start and neither key is set, the operator picks ORIVEL's folder
// once; the system menu's item picks it again at any time.
#include <windows.h>

#include <string>

#include "hostlog/library_place.h"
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

// ORIVEL's folder where no key names it: the log in the working folder now
// (at start, the folder the program was started in), the library by its
// bare name.
OrivelFolder FolderWithoutKeys();

// ORIVEL's folder as the keys name it: PATH's, where it names an existing
// folder, is the log's folder (otherwise as without keys); DLLPATH's is the
// folder every load takes the library from. Both as full paths, a relative
// one taken from the working folder now (at start, as started).
OrivelFolder FolderOfKeys(const FolderKeys& keys);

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

// Tries the folder as ORIVEL's, the log's folder and the library's both:
// the library loaded from it and the log probed there. Nothing changes: an
// accepted folder becomes ORIVEL's only where its caller takes it.
FolderTrial TryOrivelFolder(const std::string& folder);

// Remembers an accepted folder as both keys, and reads them back: true when
// the next start takes this folder. Otherwise (the file cannot be written)
// the folder serves this run only, and the operator is told what the next
// start does instead: open the folder the file still names, or ask again.
bool SaveOrivelFolder(HWND owner, CIniSettings& settings, const std::string& folder);

// The folder picker, replaceable for tests: opens at startFolder; true and
// the folder's full path when the operator chose one, false on Cancel.
using FolderPicker = bool (*)(HWND owner, const char* title, const std::string& startFolder, std::string* folder);
// Installs a picker (nullptr restores the system's); returns the previous one.
FolderPicker SetFolderPicker(FolderPicker picker);

// Where the picker opens: the folder in use (the library's folder, which
// a key or a pick set, else the log's folder where the settings name one),
// or the program's own folder when none is set.
std::string PickerStartFolder(const OrivelFolder& inUse, bool logFolderKeySet, const std::string& programFolder);

// What a refused folder is told: what it lacks, and the folder.
std::string RefusedFolderText(FolderOutcome outcome, const std::string& folder);

// Asks for ORIVEL's folder until one is accepted (saved, put into *folder
// as the log's folder and the library's, and the record count of its log
// returned) or the operator cancels (kNoCount, *folder and the keys as they
// were). Each refused folder is told why, by name; a path longer than
// kLongestFolderPath is refused before it is tried. The picker opens at
// the folder in use (PickerStartFolder), then at the last one refused.
int ChooseOrivelFolder(HWND owner, CIniSettings& settings, OrivelFolder* folder);

// Start-up's one library cycle: ORIVEL's folder taken from the keys into
// *folder, the library loaded, the log's record count probed; the operator
// told what is missing, and asked for ORIVEL's folder when the library is
// not found and neither key is set, or when a key cannot serve (the probe
// follows a Cancel). The record count, or kNoCount.
int StartUpRecordCount(HWND owner, CIniSettings& settings, OrivelFolder* folder);

}  // namespace cw::hostfolder
