#pragma once
// Where ORIVEL is: the folder of its log and the folder ORIVEL50.DLL is
// loaded from, as one value that the main window holds and hands to each
// operation (hostfolder/ makes it from the settings keys or a pick). Nothing
// here is process-wide: every load takes the folder it is handed.
#include <windows.h>

#include <string>

namespace cw {

struct OrivelFolder {
  // Full path of the log's folder: the library opens the log there, and the
  // journal is kept there beside it.
  std::string logFolder;
  // Full path of the library's folder: every load takes the library from
  // there and nowhere else. Empty: by its bare name, the system's search
  // order deciding (the program's folder, the system folders, the working
  // folder, PATH).
  std::string libraryFolder;
};

// A file's full path in a folder: a separator between them only where the
// folder does not already end in one (a double-byte character's trail byte
// is not a separator).
std::string PathInFolder(const std::string& folder, const char* fileName);

// Loads the library from the folder, or by the bare name when it is empty;
// nullptr when it does not load.
HMODULE LoadOrivelLibrary(const std::string& libraryFolder);

// The process's working folder now, as a full path; empty when the system
// cannot tell it.
std::string WorkingFolder();

}  // namespace cw
