/*
 * Fills the process's one CCountryFile, from a cty.csv in the program's folder or from a resource
 * inside the program. The first call of either accessor builds the shared copy: the resource is
 * located, then LoadCountryFile tries the file and falls back on the resource's bytes. The copy is
 * const from then on, and the load's message stays beside it until one caller takes it.
 */
#include "awards/program_country_file.h"

#include <windows.h>

#include <atomic>
#include <vector>

#include "framework/format_text.h"
#include "framework/program_folder.h"
#include "messages.h"
#include "resource.h"

namespace cw::awards {
namespace {

constexpr char kCountryFileName[] = "cty.csv";
// Far above any country file (the real one is some 150 KB): a larger file
// is no country file, and is not read into memory.
constexpr DWORD kLargestCountryFile = 16u * 1024u * 1024u;

// Absence stands apart from failure because it is the ordinary case and gives no message.
enum class FileRead { kRead, kAbsent, kFailed };

FileRead ReadWholeFile(const char* path, std::vector<char>& bytes) {
  const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileRead::kAbsent : FileRead::kFailed;
  }
  FileRead result = FileRead::kFailed;
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  // The high half must be zero: a file of 4 GB and 100 bytes would otherwise pass as one of 100.
  if (size != INVALID_FILE_SIZE && high == 0 && size <= kLargestCountryFile) {
    bytes.resize(size);
    DWORD read = 0;
    // An empty file counts as read and is turned down later by Parse; a short read fails.
    if (size == 0 || (ReadFile(file, bytes.data(), size, &read, nullptr) && read == size)) result = FileRead::kRead;
  }
  CloseHandle(file);
  return result;
}

// The cty.csv beside the running program; "" when its path is too long.
std::string BesideProgram() {
  const std::string folder = ProgramFolder();
  return folder.empty() ? std::string() : folder + '\\' + kCountryFileName;
}

struct ProgramCopy {
  CCountryFile countries;
  std::string problem;
};

const ProgramCopy& TheProgramCopy() {
  static const ProgramCopy copy = [] {
    ProgramCopy loaded;
    const char* builtIn = nullptr;
    DWORD builtInSize = 0;
    const HMODULE program = GetModuleHandleA(nullptr);
    if (const HRSRC found = FindResourceA(program, MAKEINTRESOURCEA(IDR_COUNTRY_FILE), MAKEINTRESOURCEA(10))) {
      if (const HGLOBAL resource = LoadResource(program, found)) {
        // These bytes belong to the loaded module, so nothing here frees them.
        builtIn = static_cast<const char*>(LockResource(resource));
        builtInSize = SizeofResource(program, found);
      }
    }
    const std::string path = BesideProgram();
    loaded.problem = LoadCountryFile(path.empty() ? nullptr : path.c_str(), builtIn, builtIn ? builtInSize : 0,
                                     loaded.countries);
    return loaded;
  }();
  return copy;
}

}  // namespace

std::string LoadCountryFile(const char* path, const char* builtIn, std::size_t builtInSize,
                            CCountryFile& countries) {
  if (path) {
    std::vector<char> bytes;
    const FileRead read = ReadWholeFile(path, bytes);
    if (read == FileRead::kRead && countries.Parse(bytes.data(), bytes.size())) return std::string();
    // Also reached when the file was read but Parse found no entity in it.
    if (read != FileRead::kAbsent) {
      countries.Parse(builtIn, builtIn ? builtInSize : 0);
      return FormatText(msg::kCountryFileUnreadablePattern, path);
    }
  }
  // Parse clears first; without built-in bytes the countries stay empty and each call gives
  // kNoEntity.
  countries.Parse(builtIn, builtIn ? builtInSize : 0);
  return std::string();
}

const CCountryFile& ProgramCountryFile() { return TheProgramCopy().countries; }

std::string TakeCountryFileProblem() {
  static std::atomic<bool> taken{false};
  const std::string& problem = TheProgramCopy().problem;
  // The exchange lets just one of several threads have the message.
  if (problem.empty() || taken.exchange(true)) return std::string();
  return problem;
}

}  // namespace cw::awards
