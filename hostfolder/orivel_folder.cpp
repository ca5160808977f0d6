#include "hostfolder/orivel_folder.h"

#include <vector>

#include "framework/message_box.h"
#include "hostfolder/folder_picker.h"
#include "hostlog/library_place.h"
#include "hostlog/log_gateway.h"
#include "res/messages.h"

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

std::string WorkingFolder() {
  const DWORD size = GetCurrentDirectoryA(0, nullptr);
  std::vector<char> folder(size + 1);
  const DWORD length = GetCurrentDirectoryA(size + 1, folder.data());
  return length > 0 && length <= size ? std::string(folder.data(), length) : std::string();
}

// One library cycle's probe: the record count, or why there is none.
FolderTrial ProbeLog() {
  CHostLibraryScope library;
  if (!library.Loaded()) return {FolderOutcome::kNoLibrary, kNoCount};
  const int count = ProbeRecordCount();
  if (count == -1) return {FolderOutcome::kLogHeld, kNoCount};
  return {FolderOutcome::kAccepted, count};
}

const char* RefusalText(FolderOutcome outcome) {
  return outcome == FolderOutcome::kNoLibrary ? msg::kLibraryMissing : msg::kQuitOrivel;
}

}  // namespace

FolderKeys ReadFolderKeys(CIniSettings& settings) {
  FolderKeys keys;
  // ReadString hands back the store's one buffer: copy before the next read.
  if (const char* text = settings.ReadString(kLogFolderKey)) keys.logFolder = text;
  if (const char* text = settings.ReadString(kLibraryFolderKey)) keys.libraryFolder = text;
  return keys;
}

void ApplyFolderKeys(const FolderKeys& keys) {
  // Both are resolved before the working folder moves.
  const std::string logFolder = keys.logFolder.empty() ? std::string() : FullPath(keys.logFolder);
  if (!keys.libraryFolder.empty()) SetHostLibraryFolder(FullPath(keys.libraryFolder));
  if (!logFolder.empty() && IsExistingFolder(logFolder)) SetCurrentDirectoryA(logFolder.c_str());
}

FolderTrial TryOrivelFolder(const std::string& folder) {
  const std::string previousWorkingFolder = WorkingFolder();
  const std::string previousLibraryFolder = HostLibraryFolder();
  // The library opens the log in the working folder: the probe must run there.
  if (!SetCurrentDirectoryA(folder.c_str())) return {FolderOutcome::kNoLibrary, kNoCount};
  SetHostLibraryFolder(folder);
  const FolderTrial trial = ProbeLog();
  if (trial.outcome != FolderOutcome::kAccepted) {
    SetCurrentDirectoryA(previousWorkingFolder.c_str());
    SetHostLibraryFolder(previousLibraryFolder);
  }
  return trial;
}

void SaveOrivelFolder(CIniSettings& settings, const std::string& folder) {
  // A folder longer than the store reads back would come back cut: another folder.
  if (folder.size() >= kSettingsTextSize) return;
  settings.WriteString(kLogFolderKey, folder.c_str());
  settings.WriteString(kLibraryFolderKey, folder.c_str());
}

FolderPicker SetFolderPicker(FolderPicker picker) {
  const FolderPicker previous = g_picker;
  g_picker = picker;
  return previous;
}

int ChooseOrivelFolder(HWND owner, CIniSettings& settings) {
  std::string folder;
  while (CurrentPicker()(owner, msg::kChooseOrivelFolder, &folder)) {
    const FolderTrial trial = TryOrivelFolder(folder);
    if (trial.outcome == FolderOutcome::kAccepted) {
      SaveOrivelFolder(settings, folder);
      return trial.recordCount;
    }
    ShowMessage(owner, RefusalText(trial.outcome));
  }
  return kNoCount;
}

int StartUpRecordCount(HWND owner, CIniSettings& settings) {
  const FolderKeys keys = ReadFolderKeys(settings);
  ApplyFolderKeys(keys);
  const FolderTrial trial = ProbeLog();
  if (trial.outcome == FolderOutcome::kAccepted) return trial.recordCount;
  ShowMessage(owner, RefusalText(trial.outcome));
  // Only where nothing says where ORIVEL is: keys set by hand are the operator's word.
  if (trial.outcome == FolderOutcome::kNoLibrary && !keys.AnySet()) return ChooseOrivelFolder(owner, settings);
  return kNoCount;
}

}  // namespace cw::hostfolder
