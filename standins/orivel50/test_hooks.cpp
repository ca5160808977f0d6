/*
 * Turns a small text file into a set of switches and provides the tools that go with them: a count
 * of opens, a line-by-line trace and a stop that lasts until the process ends. Reading goes from
 * the whole file to lines, then to a key and value split at the first '=', then to a number, a
 * number set or a path. Nothing is kept in the library's own memory between calls: the open count
 * lives in the process environment and the trace in its file.
 */
#include "test_hooks.h"

#include <windows.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orivel_standin {
namespace {

constexpr char kControlFile[] = "orivel.ctl";
// The process environment outlives the library between loads; the value is
// "<process id>:<count>", so a child process that inherits it starts afresh.
constexpr char kOpenCounterVariable[] = "ORIVEL_STANDIN_OPENS";
constexpr char kAllMark[] = "*";
constexpr char kNeverFlush[] = "never";
constexpr DWORD kPausedLimitMs = 120000;
constexpr UINT kPausedExitCode = 3;
// Room for the longest text built here: a counter value takes at most 22 characters and a NUL, a
// 64-bit address 18 and a NUL.
constexpr std::size_t kNumberText = 64;
// A fixed base, so "010" reads as 10 and not as octal 8.
constexpr int kDecimal = 10;

std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  // Must come before substr, which throws when its start is npos.
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string ReadSmallFile(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A failed open looks like an empty file, so ReadTestHooks then returns its defaults.
  if (file == INVALID_HANDLE_VALUE) return std::string();
  std::string text;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) text.append(chunk, got);
  CloseHandle(file);
  return text;
}

// On false, value may already be changed: "12x" stores 12 and then fails at the 'x'. Use it only
// after true.
bool ParseNumber(const std::string& text, long& value) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return false;
  char* end = nullptr;
  value = std::strtol(trimmed.c_str(), &end, kDecimal);
  return end != nullptr && *end == '\0';
}

NumberSet ParseNumberSet(const std::string& value) {
  NumberSet set;
  std::size_t at = 0;
  // The <= lets an empty item after a last comma go through the loop too; it is no number and is
  // dropped. " 3, x,5" gives 3 and 5.
  while (at <= value.size()) {
    std::size_t comma = value.find(',', at);
    if (comma == std::string::npos) comma = value.size();
    const std::string item = Trim(value.substr(at, comma - at));
    long number = 0;
    if (item == kAllMark) {
      set.all = true;
    } else if (ParseNumber(item, number)) {
      set.numbers.push_back(number);
    }
    at = comma + 1;
  }
  return set;
}

std::string FullPath(const std::string& path) {
  char full[MAX_PATH * 4];
  const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  // When the buffer is too small the call returns the size it needs, so a large length means that
  // full holds no path.
  if (length == 0 || length >= sizeof full) return path;
  return std::string(full, length);
}

}  // namespace

bool NumberSet::Contains(long n) const {
  return all || std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

TestHooks ReadTestHooks() {
  TestHooks hooks;
  const std::string text = ReadSmallFile(kControlFile);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t newline = text.find('\n', at);
    if (newline == std::string::npos) newline = text.size();
    const std::string line = Trim(text.substr(at, newline - at));
    // Moved on before the continue below; otherwise a blank or comment line would be read forever.
    at = newline + 1;
    const std::size_t equals = line.find('=');
    if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, equals));
    const std::string value = Trim(line.substr(equals + 1));
    long number = 0;
    if (key == "trace") {
      hooks.tracePath = value.empty() ? std::string() : FullPath(value);
    } else if (key == "fail_open") {
      hooks.failOpens = ParseNumberSet(value);
    } else if (key == "fail_read_from") {
      // Text that is no number leaves the value as it was. The set keys differ: a repeated key
      // replaces the whole earlier set.
      if (ParseNumber(value, number)) hooks.failReadFrom = number;
    } else if (key == "refuse_write") {
      hooks.refuseWrites = ParseNumberSet(value);
    } else if (key == "fail_read_after_write") {
      hooks.failReadAfterWrite = ParseNumberSet(value);
    } else if (key == "zero_address") {
      hooks.zeroAddress = ParseNumberSet(value);
    } else if (key == "unterminated") {
      hooks.unterminated = ParseNumberSet(value);
    } else if (key == "long_texts") {
      hooks.longTexts = ParseNumberSet(value);
    } else if (key == "every_byte") {
      hooks.everyByte = ParseNumberSet(value);
    } else if (key == "flush_writes") {
      // Just the exact word "never" turns flushing off; an empty value leaves it on.
      hooks.flushWrites = value != kNeverFlush;
    } else if (key == "pause_before_write") {
      if (ParseNumber(value, number)) hooks.pauseBeforeWrite = number;
    } else if (key == "pause_after_write") {
      if (ParseNumber(value, number)) hooks.pauseAfterWrite = number;
    } else if (key == "read_wait_ms") {
      if (ParseNumber(value, number)) hooks.readWaitMs = number;
    } else if (key == "pause_after_read") {
      if (ParseNumber(value, number)) hooks.pauseAfterRead = number;
    }
  }
  return hooks;
}

void PauseForGood() {
  HANDLE file = CreateFileA(kPausedFile, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  // A caller that nobody kills (its test went first) must not stay behind.
  Sleep(kPausedLimitMs);
  TerminateProcess(GetCurrentProcess(), kPausedExitCode);
  // Keeps the noreturn promise, since the compiler does not know that TerminateProcess ends this
  // process.
  for (;;) Sleep(kPausedLimitMs);
}

long NextOpenOrdinal() {
  const unsigned long self = GetCurrentProcessId();
  char text[kNumberText] = {};
  unsigned long owner = 0;
  long count = 0;
  const DWORD length = GetEnvironmentVariableA(kOpenCounterVariable, text, sizeof text);
  // With process 1234, "1234:2" gives 3 and stores "1234:3"; a child 5678 that inherits it sees a
  // foreign owner and starts at 1.
  if (length == 0 || length >= sizeof text || std::sscanf(text, "%lu:%ld", &owner, &count) != 2 || owner != self) {
    count = 0;
  }
  ++count;
  std::snprintf(text, sizeof text, "%lu:%ld", self, count);
  SetEnvironmentVariableA(kOpenCounterVariable, text);
  return count;
}

void Trace(const TestHooks& hooks, const std::string& line) {
  if (hooks.tracePath.empty()) return;
  // Opened for each line in append mode: several loads in a row add to one
  // file, and a line is with the system (not in a buffer of ours) once
  // written, so a crash loses nothing before it.
  HANDLE file = CreateFileA(hooks.tracePath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string text = line + "\r\n";
  DWORD written = 0;
  // With append access alone, the system puts the bytes at the file's end, whatever was added
  // since the open.
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

std::string TraceAddress(const void* address) {
  char text[kNumberText];
  // Pads to 8 digits and grows for larger values: 0x1A2B becomes 0x00001A2B.
  std::snprintf(text, sizeof text, "0x%08" PRIXPTR, reinterpret_cast<std::uintptr_t>(address));
  return text;
}

}  // namespace orivel_standin
