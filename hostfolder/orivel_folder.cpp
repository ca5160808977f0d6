#include "hostfolder/orivel_folder.h"

#include <utility>
#include <vector>

#include "framework/format_text.h"
#include "framework/message_box.h"
#include "framework/program_folder.h"
#include "hostfolder/folder_picker.h"
#include "hostlog/log_gateway.h"
#include "res/messages.h"
#include "settings/setting_access.h"

namespace cw::hostfolder {
namespace {

FolderPicker g_picker = nullptr;

FolderPicker CurrentPicker() { return g_picker ? g_picker : &PickFolderFromSystem; }

bool IsExistingFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A folder's full path as seen from the working folder now; the text as it
// was when the system cannot make one.
std::string FullPath(const std::string& path) {
  const DWORD size = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::vector<char> full(size);
  const DWORD length = GetFullPathNameA(path.c_str(), size, full.data(), nullptr);
  return length > 0 && length < size ? std::string(full.data(), length) : path;
}

// A picked folder: ORIVEL's log and its library both there.
OrivelFolder LogAndLibraryIn(const std::string& folder) { return OrivelFolder{folder, folder}; }

// One library cycle's probe in ORIVEL's folder: the record count, or why there is none.
FolderTrial ProbeLog(const OrivelFolder& folder) {
  CHostLibraryScope library(folder);
  if (!library.Loaded()) return {FolderOutcome::kNoLibrary, kNoCount};
  const int count = ProbeRecordCount();
  if (count == -1) return {FolderOutcome::kLogHeld, kNoCount};
  return {FolderOutcome::kAccepted, count};
}

const char* RefusalText(FolderOutcome outcome) {
  return outcome == FolderOutcome::kNoLibrary ? msg::kLibraryMissing : msg::kQuitOrivel;
}

// A value as a message shows it: a value too long to use is cut at a
// character's end (never half of a double-byte one) and marked so.
std::string ShownValue(const std::string& value, bool tooLong) {
  if (!tooLong) return value;
  const char* begin = value.c_str();
  const char* end = begin;
  for (const char* next = CharNextA(end); next != end && next - begin <= static_cast<long>(kLongestFolderPath);
       next = CharNextA(end)) {
    end = next;
  }
  return std::string(begin, end) + "...";
}

// One key: told and emptied when too long, or (for PATH) when it names no folder.
bool RefuseKey(HWND owner, const char* name, std::string* value, bool tooLong, bool mustBeAFolder) {
  if (value->empty()) return false;
  const char* pattern = nullptr;
  if (tooLong) {
    pattern = msg::kFolderKeyTooLongPattern;
  } else if (mustBeAFolder && !IsExistingFolder(FullPath(*value))) {
    pattern = msg::kFolderKeyNoFolderPattern;
  } else {
    return false;
  }
  ShowMessage(owner, FormatText(pattern, name, ShownValue(*value, tooLong).c_str()).c_str());
  value->clear();
  return true;
}

}  // namespace

FolderKeys ReadFolderKeys(CIniSettings& settings) {
  FolderKeys keys;
  SettingText value = ReadText(settings, kLogFolderKey);
  keys.logFolder = std::move(value.text);
  keys.logFolderTooLong = value.tooLong;
  value = ReadText(settings, kLibraryFolderKey);
  keys.libraryFolder = std::move(value.text);
  keys.libraryFolderTooLong = value.tooLong;
  return keys;
}

bool RefuseUnusableKeys(HWND owner, FolderKeys* keys) {
  // A library folder that is missing is told by the probe, as it always was.
  const bool logRefused = RefuseKey(owner, kLogFolderKey.name, &keys->logFolder, keys->logFolderTooLong, true);
  const bool libraryRefused =
      RefuseKey(owner, kLibraryFolderKey.name, &keys->libraryFolder, keys->libraryFolderTooLong, false);
  keys->logFolderTooLong = false;
  keys->libraryFolderTooLong = false;
  return logRefused || libraryRefused;
}

OrivelFolder FolderWithoutKeys() { return OrivelFolder{WorkingFolder(), std::string()}; }

OrivelFolder FolderOfKeys(const FolderKeys& keys) {
  OrivelFolder folder = FolderWithoutKeys();
  const std::string logFolder = keys.logFolder.empty() ? std::string() : FullPath(keys.logFolder);
  if (!logFolder.empty() && IsExistingFolder(logFolder)) folder.logFolder = logFolder;
  if (!keys.libraryFolder.empty()) folder.libraryFolder = FullPath(keys.libraryFolder);
  return folder;
}

FolderTrial TryOrivelFolder(const std::string& folder) { return ProbeLog(LogAndLibraryIn(folder)); }

bool SaveOrivelFolder(HWND owner, CIniSettings& settings, const std::string& folder) {
  // A file another program holds may let no one read it just now, but later.
  const FolderKeys before = ReadFolderKeys(settings);
  WriteText(settings, kLogFolderKey, folder);
  WriteText(settings, kLibraryFolderKey, folder);
  // What the next start will read, whatever the writes said.
  const FolderKeys kept = ReadFolderKeys(settings);
  if (kept.logFolder == folder && kept.libraryFolder == folder && !kept.logFolderTooLong &&
      !kept.libraryFolderTooLong) {
    return true;
  }
  const FolderKeys& named = kept.logFolder.empty() ? before : kept;
  if (!named.logFolder.empty() && !named.logFolderTooLong) {
    ShowMessage(owner, FormatText(msg::kFolderUnsavedOldFolderPattern, named.logFolder.c_str()).c_str());
  } else {
    ShowMessage(owner, msg::kFolderUnsavedAskAgain);
  }
  return false;
}

FolderPicker SetFolderPicker(FolderPicker picker) {
  const FolderPicker previous = g_picker;
  g_picker = picker;
  return previous;
}

std::string PickerStartFolder(const OrivelFolder& inUse, bool logFolderKeySet, const std::string& programFolder) {
  if (!inUse.libraryFolder.empty()) return inUse.libraryFolder;
  if (logFolderKeySet && !inUse.logFolder.empty()) return inUse.logFolder;
  return programFolder;
}

std::string RefusedFolderText(FolderOutcome outcome, const std::string& folder) {
  const char* pattern = outcome == FolderOutcome::kNoLibrary ? msg::kFolderWithoutLibraryPattern
                                                             : msg::kFolderLogHeldPattern;
  return FormatText(pattern, folder.c_str());
}

int ChooseOrivelFolder(HWND owner, CIniSettings& settings, OrivelFolder* folder) {
  const FolderKeys keys = ReadFolderKeys(settings);
  std::string start = PickerStartFolder(*folder, !keys.logFolder.empty() && !keys.logFolderTooLong, ProgramFolder());
  std::string picked;
  while (CurrentPicker()(owner, msg::kChooseOrivelFolder, start, &picked)) {
    if (picked.size() > kLongestFolderPath) {
      ShowMessage(owner, msg::kFolderPathTooLong);
      continue;
    }
    const FolderTrial trial = TryOrivelFolder(picked);
    if (trial.outcome == FolderOutcome::kAccepted) {
      *folder = LogAndLibraryIn(picked);
      SaveOrivelFolder(owner, settings, picked);
      return trial.recordCount;
    }
    ShowMessage(owner, RefusedFolderText(trial.outcome, picked).c_str());
    start = picked;  // the next try is most likely beside it
  }
  return kNoCount;
}

int StartUpRecordCount(HWND owner, CIniSettings& settings, OrivelFolder* folder) {
  FolderKeys keys = ReadFolderKeys(settings);
  const bool keyRefused = RefuseUnusableKeys(owner, &keys);
  *folder = FolderOfKeys(keys);
  if (keyRefused) {
    const int count = ChooseOrivelFolder(owner, settings, folder);
    if (count != kNoCount) return count;
  }
  const FolderTrial trial = ProbeLog(*folder);
  if (trial.outcome == FolderOutcome::kAccepted) return trial.recordCount;
  ShowMessage(owner, RefusalText(trial.outcome));
  // Only where nothing says where ORIVEL is: keys set by hand are the operator's word.
  if (trial.outcome == FolderOutcome::kNoLibrary && !keys.AnySet() && !keyRefused) {
    return ChooseOrivelFolder(owner, settings, folder);
  }
  return kNoCount;
}

}  // namespace cw::hostfolder
