#pragma once
// Thin wrapper over a button control: check boxes are read from the control itself.
#include <windows.h>

namespace cw {

class CButtonCtl {
 public:
  CButtonCtl() = default;
  explicit CButtonCtl(HWND hwnd) : hwnd_(hwnd) {}
  void Attach(HWND hwnd) { hwnd_ = hwnd; }
  HWND Handle() const { return hwnd_; }
  bool IsAttached() const { return hwnd_ != nullptr; }

  // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
  int GetCheck() const { return static_cast<int>(SendMessageA(hwnd_, BM_GETCHECK, 0, 0)); }
  void SetCheck(int state) { SendMessageA(hwnd_, BM_SETCHECK, static_cast<WPARAM>(state), 0); }

 private:
  HWND hwnd_ = nullptr;
};

}  // namespace cw
