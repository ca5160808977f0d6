/*
 * Cuts the running program's full path at its last backslash.
 */
#include "framework/program_folder.h"

#include <windows.h>

namespace cw {

std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A length of MAX_PATH means the path was truncated.
  if (length == 0 || length >= MAX_PATH) return std::string();
  const char* folderEnd = nullptr;
  for (const char* c = path; *c; c = CharNextA(c)) {
    if (*c == '\\') folderEnd = c;
  }
  // C:\x.exe gives C: without the root's backslash.
  return folderEnd == nullptr ? std::string() : std::string(path, static_cast<std::size_t>(folderEnd - path));
}

}  // namespace cw
