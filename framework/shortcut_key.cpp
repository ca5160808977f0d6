#include "framework/shortcut_key.h"

namespace cw {

CShortcutKey::~CShortcutKey() { Detach(); }

void CShortcutKey::Attach(HWND main, WPARAM key, UINT message, WPARAM wParam) {
  main_ = main;
  key_ = key;
  message_ = message;
  wParam_ = wParam;
  AttachKeyRoute(*this);
}

void CShortcutKey::Detach() {
  DetachKeyRoute(*this);
  main_ = nullptr;
}

bool CShortcutKey::Route(MSG& msg) {
  // Not while a modal box (a message, a report) holds the main window.
  if (msg.message != WM_KEYDOWN || msg.wParam != key_ || !ControlOnly() || main_ == nullptr ||
      !IsWindowEnabled(main_) || !IsWithin(msg.hwnd, main_)) {
    return false;
  }
  // Posted, so what it opens runs from the dialog's own loop, not inside the hook.
  PostMessageA(main_, message_, wParam_, 0);
  return true;
}

}  // namespace cw
