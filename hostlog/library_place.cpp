#include "hostlog/library_place.h"

#include <vector>

#include "hostlog/log_record.h"

namespace cw {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string PathInFolder(const std::string& folder, const char* fileName) {
  // Walk by characters: in Shift-JIS the last byte may be half of one.
  const char* last = nullptr;
  for (const char* p = folder.c_str(); *p; p = CharNextA(p)) last = p;
  const bool endsInSeparator = last != nullptr && CharNextA(last) == last + 1 && IsSeparator(*last);
  return folder + (endsInSeparator || folder.empty() ? "" : "\\") + fileName;
}

HMODULE LoadOrivelLibrary(const std::string& libraryFolder) {
  if (libraryFolder.empty()) return LoadLibraryA(orivel::kLibraryName);
  // The altered search path looks for what the library itself needs beside it.
  return LoadLibraryExA(PathInFolder(libraryFolder, orivel::kLibraryName).c_str(), nullptr,
                        LOAD_WITH_ALTERED_SEARCH_PATH);
}

std::string WorkingFolder() {
  const DWORD size = GetCurrentDirectoryA(0, nullptr);
  std::vector<char> folder(size + 1);
  const DWORD length = GetCurrentDirectoryA(size + 1, folder.data());
  return length > 0 && length <= size ? std::string(folder.data(), length) : std::string();
}

}  // namespace cw
