#pragma once
// Ctrl+L anywhere in the main window: the same as the system-menu item of
// ticking rows from a confirmation file.
#include <windows.h>

#include "framework/shortcut_key.h"

namespace cw::confirmfile {

class CConfirmKey {
 public:
  // Ctrl+L in main (while no modal box holds it) posts WM_SYSCOMMAND with
  // command to main.
  void Attach(HWND main, UINT command);
  void Detach() { key_.Detach(); }

 private:
  CShortcutKey key_;
};

}  // namespace cw::confirmfile
