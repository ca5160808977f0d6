#include "findbox/find_key_hook.h"

#include <commctrl.h>

#include "findbox/chosen_row.h"

namespace cw {

CFindKeyHook::~CFindKeyHook() { Detach(); }

void CFindKeyHook::Attach(CQslListHost& host) {
  Detach();
  main_ = host.Window();
  host_ = &host;
  // The row found must show while the keyboard is in the box, not in the list.
  const HWND listWindow = host.List().Handle();
  SetWindowLongPtrA(listWindow, GWL_STYLE, GetWindowLongPtrA(listWindow, GWL_STYLE) | LVS_SHOWSELALWAYS);
  AttachKeyRoute(*this);
}

void CFindKeyHook::Detach() {
  box_.DestroyWindow();
  DetachKeyRoute(*this);
  main_ = nullptr;
  host_ = nullptr;
}

LRESULT CFindKeyHook::DrawListRow(NMLVCUSTOMDRAW& draw) const {
  return DrawChosenRow(draw, box_.IsOpen() ? box_.ShownRow() : -1);
}

void CFindKeyHook::Open() {
  if (main_ == nullptr || host_ == nullptr) return;
  if (!box_.IsOpen()) box_.Open(*host_);
  box_.BringForward();
}

bool CFindKeyHook::Route(MSG& msg) {
  if (main_ == nullptr || !IsWindow(main_)) return false;
  const HWND box = box_.Handle();
  const bool inBox = IsWithin(msg.hwnd, box);
  if (!inBox && !IsWithin(msg.hwnd, main_)) return false;
  if (msg.message == WM_KEYDOWN) {
    // Not while a modal box (About, a message) holds the main window.
    if (msg.wParam == 'F' && ControlOnly() && IsWindowEnabled(main_)) {
      Open();
      return true;
    }
    if (msg.wParam == VK_F3 && inBox) {
      box_.FindNext();
      return true;
    }
    // Up and Down choose among the contacts the box lists; the edit box has
    // no use for them.
    if ((msg.wParam == VK_UP || msg.wParam == VK_DOWN) && inBox && box_.MoveChoice(msg.wParam == VK_UP ? -1 : 1)) {
      return true;
    }
  }
  return inBox && IsDialogMessageA(box, &msg);
}

}  // namespace cw
