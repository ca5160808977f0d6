#pragma once
// The system's folder picker: the folder dialog of Windows Vista and later
// (IFileOpenDialog picking folders), or the older folder browser where that
// is missing.
#include <windows.h>

#include <string>

namespace cw::hostfolder {

// True and the chosen folder's full path (ANSI), or false on Cancel. The
// picker opens at startFolder (where it names an existing folder).
bool PickFolderFromSystem(HWND owner, const char* title, const std::string& startFolder, std::string* folder);

}  // namespace cw::hostfolder
