#include "hostlog/library_place.h"

#include "hostlog/log_record.h"

namespace cw {
namespace {

// One operation at a time, on the user-interface thread.
std::string g_libraryFolder;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

void SetHostLibraryFolder(const std::string& folder) { g_libraryFolder = folder; }

const std::string& HostLibraryFolder() { return g_libraryFolder; }

std::string PathInFolder(const std::string& folder, const char* fileName) {
  // Walk by characters: in Shift-JIS the last byte may be half of one.
  const char* last = nullptr;
  for (const char* p = folder.c_str(); *p; p = CharNextA(p)) last = p;
  const bool endsInSeparator = last != nullptr && CharNextA(last) == last + 1 && IsSeparator(*last);
  return folder + (endsInSeparator || folder.empty() ? "" : "\\") + fileName;
}

HMODULE LoadOrivelLibrary() {
  if (g_libraryFolder.empty()) return LoadLibraryA(orivel::kLibraryName);
  // The altered search path looks for what the library itself needs beside it.
  return LoadLibraryExA(PathInFolder(g_libraryFolder, orivel::kLibraryName).c_str(), nullptr,
                        LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace cw
