#pragma once
// The system's folder picker: the folder dialog of Windows Vista and later
// (IFileOpenDialog picking folders), or the older folder browser where that
// is missing.
#include <windows.h>

#include <string>

namespace cw::hostfolder {

// True and the chosen folder's full path (ANSI), or false on Cancel.
bool PickFolderFromSystem(HWND owner, const char* title, std::string* folder);

}  // namespace cw::hostfolder
