#pragma once
// Ctrl+L anywhere in the main window: the same as the system-menu item of
// ticking rows from a confirmation file. The main dialog runs modally, so a
// message hook of this thread sees the key before the dialog manager does.
#include <windows.h>

namespace cw::confirmfile {

class CConfirmKey {
 public:
  CConfirmKey() = default;
  ~CConfirmKey();
  CConfirmKey(const CConfirmKey&) = delete;
  CConfirmKey& operator=(const CConfirmKey&) = delete;

  // Ctrl+L in main (while no modal box holds it) posts WM_SYSCOMMAND with
  // command to main. One main window a thread: a later Attach takes the key over.
  void Attach(HWND main, UINT command);
  void Detach();

 private:
  static LRESULT CALLBACK GetMessageHook(int code, WPARAM removal, LPARAM message);

  HWND main_ = nullptr;
  UINT command_ = 0;
};

}  // namespace cw::confirmfile
