/*
 * Starts orvwin.exe with a record file in the current directory and follows it through that file,
 * its window and its process handle. WaitReady polls the record, Window searches by process id and
 * class, and Close posts WM_CLOSE and waits for the exit code. The destructor ends a process that
 * is still running.
 */
#include "orvwin_process.h"

#include <algorithm>
#include <cstring>

#include "test_support.h"

namespace cwtest {
namespace {

constexpr char kRecordFile[] = "orvwin.rec";
constexpr char kWindowClass[] = "TOrvwin";
constexpr DWORD kReadyTimeoutMs = 20000;
constexpr DWORD kPollMs = 50;
constexpr DWORD kExitTimeoutMs = 10000;
constexpr UINT kKilledExitCode = 99;
constexpr int kClassNameRoom = 64;

struct WindowSearch {
  DWORD processId;
  HWND found;
};

// Returning FALSE stops the enumeration at the first match; TRUE moves on to the next window.
BOOL CALLBACK FindProcessWindow(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char className[kClassNameRoom] = {};
  GetClassNameA(window, className, sizeof className);
  if (owner == search->processId && std::strcmp(className, kWindowClass) == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

OrvwinProcess::OrvwinProcess(const std::string& arguments) {
  std::string commandLine = "\"" + BinPath("orvwin.exe") + "\" --record \"" + RecordPath() + "\" " + arguments;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  // CreateProcessA takes a writable command line, hence the non-const string.
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_)) {
    process_ = PROCESS_INFORMATION{};
  }
}

OrvwinProcess::~OrvwinProcess() {
  if (!Started()) return;
  // Asks politely first and terminates only if that fails; the handles are closed last because
  // each wait needs them.
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) Close();
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, kKilledExitCode);
  WaitForSingleObject(process_.hProcess, kExitTimeoutMs);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

// Built from the current directory on each call, so that directory must not change between the
// start and later reads.
std::string OrvwinProcess::RecordPath() {
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  return std::string(folder) + "\\" + kRecordFile;
}

bool OrvwinProcess::WaitReady() {
  if (!Started()) return false;
  for (DWORD waited = 0; waited < kReadyTimeoutMs; waited += kPollMs) {
    const auto lines = ReadLines(RecordPath());
    if (std::find(lines.begin(), lines.end(), "ready") != lines.end()) return true;
    // This wait is also the pause between polls, and it ends early with false if the process
    // exits.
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

void OrvwinProcess::Kill() {
  if (!Started()) return;
  TerminateProcess(process_.hProcess, kKilledExitCode);
  WaitForSingleObject(process_.hProcess, kExitTimeoutMs);
}

DWORD OrvwinProcess::WaitExit() {
  // STILL_ACTIVE is what callers get when the process never started or outlasts the timeout.
  DWORD code = STILL_ACTIVE;
  if (Started() && WaitForSingleObject(process_.hProcess, kExitTimeoutMs) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process_.hProcess, &code);
  }
  return code;
}

}  // namespace cwtest
