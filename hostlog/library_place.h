#pragma once
// Where ORIVEL50.DLL comes from. As long as no folder is set, the library is
// loaded by its bare name and the system's search order decides (the
// program's folder, the system folders, the working folder, PATH). Once a
// folder is set (the DLLPATH key, or the folder the operator picked), every
// load takes the library by its full path in that folder and nowhere else.
#include <windows.h>

#include <string>

namespace cw {

// Empty: by the bare name.
void SetHostLibraryFolder(const std::string& folder);
const std::string& HostLibraryFolder();

// A file's full path in a folder: a separator between them only where the
// folder does not already end in one (a double-byte character's trail byte
// is not a separator).
std::string PathInFolder(const std::string& folder, const char* fileName);

// Loads the library from the set folder, or by the bare name; nullptr when
// it does not load.
HMODULE LoadOrivelLibrary();

}  // namespace cw
