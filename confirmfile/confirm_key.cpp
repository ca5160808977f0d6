#include "confirmfile/confirm_key.h"

namespace cw::confirmfile {
namespace {

constexpr WPARAM kKey = 'L';

}  // namespace

CConfirmKey::~CConfirmKey() { Detach(); }

void CConfirmKey::Attach(HWND main, UINT command) {
  main_ = main;
  command_ = command;
  AttachKeyRoute(*this);
}

void CConfirmKey::Detach() {
  DetachKeyRoute(*this);
  main_ = nullptr;
}

bool CConfirmKey::Route(MSG& msg) {
  // Not while a modal box (a message, the report) holds the main window.
  if (msg.message != WM_KEYDOWN || msg.wParam != kKey || !ControlOnly() || main_ == nullptr ||
      !IsWindowEnabled(main_) || !IsWithin(msg.hwnd, main_)) {
    return false;
  }
  // Posted, so the file dialog opens from the dialog's own loop, not inside the hook.
  PostMessageA(main_, WM_SYSCOMMAND, command_, 0);
  return true;
}

}  // namespace cw::confirmfile
