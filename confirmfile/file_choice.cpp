#include "confirmfile/file_choice.h"

#include <commdlg.h>

#include "res/messages.h"
#include "settings/setting_access.h"

namespace cw::confirmfile {
namespace {

// The picked path's room; a longer path is not offered by the dialog.
constexpr DWORD kPathRoom = MAX_PATH * 4;
constexpr char kPatterns[] = "*.adi;*.adif";

// The folder of a path: up to its last separator, walked by characters so a
// trail byte is never taken for one.
std::string FolderOf(const std::string& path) {
  const char* last = nullptr;
  for (const char* p = path.c_str(); *p != '\0'; p = CharNextA(p)) {
    if (*p == '\\' || *p == '/') last = p;
  }
  return last != nullptr ? path.substr(0, static_cast<std::size_t>(last - path.c_str())) : std::string();
}

}  // namespace

std::string ChooseConfirmationFile(HWND owner, CIniSettings& settings, const std::string& firstFolder) {
  // The filter: its text and its patterns, each NUL-ended, and one NUL more.
  std::string filter = msg::kConfirmFileFilter;
  filter += '\0';
  filter += kPatterns;
  filter += '\0';
  // A folder too long for the key was never written by the program: no folder.
  const SettingText remembered = ReadText(settings, kAdifFolderKey);
  std::string folder = remembered.tooLong ? std::string() : remembered.text;
  if (folder.empty()) folder = firstFolder;

  std::string path(kPathRoom, '\0');
  OPENFILENAMEA choice{};
  choice.lStructSize = sizeof choice;
  choice.hwndOwner = owner;
  choice.lpstrFilter = filter.c_str();
  choice.nFilterIndex = 1;
  choice.lpstrFile = &path[0];
  choice.nMaxFile = kPathRoom;
  choice.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  choice.lpstrTitle = msg::kConfirmFileTitle;
  choice.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameA(&choice)) return std::string();
  path.resize(std::char_traits<char>::length(path.c_str()));
  const std::string picked = FolderOf(path);
  // A folder longer than the key holds is not written (WriteText): the next
  // dialog opens in the last folder kept, or in the log's.
  if (!picked.empty()) WriteText(settings, kAdifFolderKey, picked);
  return path;
}

}  // namespace cw::confirmfile
