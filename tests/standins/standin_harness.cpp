#include "standin_harness.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "test_support.h"

namespace standins_test {
namespace {

constexpr char kOpenCounterVariable[] = "ORIVEL_STANDIN_OPENS";
constexpr char kRecordFile[] = "orvwin.rec";
constexpr char kWindowClass[] = "TOrvwin";
constexpr DWORD kReadyTimeoutMs = 20000;
constexpr DWORD kPollMs = 50;
constexpr DWORD kExitTimeoutMs = 10000;
constexpr UINT kKilledExitCode = 99;

struct WindowSearch {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  if (owner == search->processId && std::string(className) == kWindowClass) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

Library::Library(const char* name) {
  module_ = LoadLibraryA(name);
  if (module_ == nullptr) return;
  setDbsShare = reinterpret_cast<SetDbsShareFn>(GetProcAddress(module_, "SetDbsShare"));
  open = reinterpret_cast<OpenFn>(GetProcAddress(module_, "OrivelOpen"));
  close = reinterpret_cast<CloseFn>(GetProcAddress(module_, "OrivelClose"));
  read = reinterpret_cast<ReadFn>(GetProcAddress(module_, "ORV_readv"));
  mark = reinterpret_cast<MarkFn>(GetProcAddress(module_, "QSL_Rcv"));
}

Library::~Library() { Release(); }

void Library::Release() {
  if (module_ != nullptr) FreeLibrary(module_);
  module_ = nullptr;
  setDbsShare = nullptr;
  open = nullptr;
  close = nullptr;
  read = nullptr;
  mark = nullptr;
}

GuardedBlock::GuardedBlock(std::size_t size, unsigned char fill) : size_(size), bytes_(size + kGuardSize, kGuardByte) {
  std::fill(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(size), fill);
}

bool GuardedBlock::GuardIntact() const {
  return std::all_of(bytes_.begin() + static_cast<std::ptrdiff_t>(size_), bytes_.end(),
                     [](unsigned char b) { return b == kGuardByte; });
}

std::string TraceAddress(const void* address) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%08" PRIXPTR, reinterpret_cast<std::uintptr_t>(address));
  return text;
}

void ResetOpenCount() { SetEnvironmentVariableA(kOpenCounterVariable, nullptr); }

OrvwinProcess::OrvwinProcess(const std::string& arguments) {
  std::string commandLine = "\"" + cwtest::BinPath("orvwin.exe") + "\" --record \"" + RecordPath() + "\" " + arguments;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_)) {
    process_ = PROCESS_INFORMATION{};
  }
}

OrvwinProcess::~OrvwinProcess() {
  if (!Started()) return;
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) Close();
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, kKilledExitCode);
  WaitForSingleObject(process_.hProcess, kExitTimeoutMs);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

std::string OrvwinProcess::RecordPath() {
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  return std::string(folder) + "\\" + kRecordFile;
}

bool OrvwinProcess::WaitReady() {
  if (!Started()) return false;
  for (DWORD waited = 0; waited < kReadyTimeoutMs; waited += kPollMs) {
    const auto lines = cwtest::ReadLines(RecordPath());
    if (std::find(lines.begin(), lines.end(), "ready") != lines.end()) return true;
    if (WaitForSingleObject(process_.hProcess, kPollMs) != WAIT_TIMEOUT) return false;
  }
  return false;
}

HWND OrvwinProcess::Window() const {
  WindowSearch search{process_.dwProcessId, nullptr};
  EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

DWORD OrvwinProcess::Close() {
  if (HWND window = Window()) PostMessageA(window, WM_CLOSE, 0, 0);
  return WaitExit();
}

DWORD OrvwinProcess::WaitExit() {
  DWORD code = STILL_ACTIVE;
  if (Started() && WaitForSingleObject(process_.hProcess, kExitTimeoutMs) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process_.hProcess, &code);
  }
  return code;
}

}  // namespace standins_test
