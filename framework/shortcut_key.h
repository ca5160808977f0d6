#pragma once
// A Ctrl+key shortcut of the main window: the key anywhere in it posts one
// message to it. The main dialog runs modally, so a message hook of this
// thread sees the key before the dialog manager does.
#include <windows.h>

#include "framework/thread_key_hook.h"

namespace cw {

class CShortcutKey : private CKeyRoute {
 public:
  CShortcutKey() = default;
  ~CShortcutKey();

  // Ctrl+key in main (while no modal box holds it) posts message with
  // wParam to main.
  void Attach(HWND main, WPARAM key, UINT message, WPARAM wParam);
  void Detach();

 private:
  bool Route(MSG& msg) override;

  HWND main_ = nullptr;
  WPARAM key_ = 0;
  UINT message_ = 0;
  WPARAM wParam_ = 0;
};

}  // namespace cw
