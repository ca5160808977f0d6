#pragma once
// Ctrl+L anywhere in the main window: the same as the system-menu item of
// ticking rows from a confirmation file. The main dialog runs modally, so a
// message hook of this thread sees the key before the dialog manager does.
#include <windows.h>

#include "framework/thread_key_hook.h"

namespace cw::confirmfile {

class CConfirmKey : private CKeyRoute {
 public:
  CConfirmKey() = default;
  ~CConfirmKey();

  // Ctrl+L in main (while no modal box holds it) posts WM_SYSCOMMAND with
  // command to main.
  void Attach(HWND main, UINT command);
  void Detach();

 private:
  bool Route(MSG& msg) override;

  HWND main_ = nullptr;
  UINT command_ = 0;
};

}  // namespace cw::confirmfile
