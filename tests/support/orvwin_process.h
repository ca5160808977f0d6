#pragma once
// The stand-in ORIVEL window (orvwin.exe) as a process of its own.
#include <windows.h>

#include <string>

namespace cwtest {

// orvwin.exe from bin/, started with the arguments; its record file is
// "orvwin.rec" in the current folder.
class OrvwinProcess {
 public:
  explicit OrvwinProcess(const std::string& arguments);
  ~OrvwinProcess();
  OrvwinProcess(const OrvwinProcess&) = delete;
  OrvwinProcess& operator=(const OrvwinProcess&) = delete;

  static std::string RecordPath();
  bool Started() const { return process_.hProcess != nullptr; }
  // Waits until the record file says "ready"; false if the program ended or time ran out.
  bool WaitReady();
  // Its top-level window of class "TOrvwin", or nullptr.
  HWND Window() const;
  // Asks the window to close and waits for the end; returns the exit code.
  DWORD Close();
  // Waits for an end that comes by itself; returns the exit code (STILL_ACTIVE on time-out).
  DWORD WaitExit();
  // Ends a window that no longer answers (one started with --hang-after).
  void Kill();

 private:
  PROCESS_INFORMATION process_ = {};
};

}  // namespace cwtest
