#pragma once
// The application object: one per program, with static storage duration.
// There is no message loop here: the program's start function asks the
// object's InitInstance to do the work (run the main dialog modally) and
// ends with the exit code that follows.
#include <windows.h>

#include "framework/message_map.h"

namespace cw {

class CDialogBase;

// Command id of the help request (F1 in menus and dialogs).
inline constexpr UINT kIdHelp = 0xE146;

class CWinAppBase {
 public:
  CWinAppBase();
  virtual ~CWinAppBase();
  CWinAppBase(const CWinAppBase&) = delete;
  CWinAppBase& operator=(const CWinAppBase&) = delete;

  // The single application object, or nullptr before it is constructed.
  static CWinAppBase* Current();

  // Start-up hook. FALSE: no message loop follows, the program ends.
  virtual BOOL InitInstance() = 0;
  // Called last; its result is the process's exit code.
  virtual int ExitInstance() { return 0; }

  // Commands that no window handled; false when the application has no entry either.
  virtual bool OnCommand(Message& m);

  HINSTANCE Instance() const { return m_hInstance; }

  // The window that stands for the program (the main dialog while it runs).
  CDialogBase* m_pMainWnd = nullptr;

 protected:
  // The default help handler: the program ships no help file.
  void OnHelp(Message&) {}

 private:
  friend int RunApplication(HINSTANCE instance);
  HINSTANCE m_hInstance = nullptr;
};

// What WinMain calls: runs the application object's start-up and returns the exit code.
int RunApplication(HINSTANCE instance);

// The module whose resources the dialogs load: the application's, else the program file's.
HINSTANCE ResourceModule();

}  // namespace cw
