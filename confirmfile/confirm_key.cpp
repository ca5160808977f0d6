#include "confirmfile/confirm_key.h"

namespace cw::confirmfile {
namespace {

// The main window's key, and the hook that watches for it: one main window a thread.
CConfirmKey* g_attached = nullptr;
HHOOK g_hook = nullptr;
constexpr WPARAM kKey = 'L';

bool ControlOnly() { return GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0; }

}  // namespace

CConfirmKey::~CConfirmKey() { Detach(); }

void CConfirmKey::Attach(HWND main, UINT command) {
  if (g_attached != nullptr) g_attached->Detach();
  main_ = main;
  command_ = command;
  g_attached = this;
  g_hook = SetWindowsHookExA(WH_GETMESSAGE, &CConfirmKey::GetMessageHook, nullptr, GetCurrentThreadId());
}

void CConfirmKey::Detach() {
  if (g_attached != this) return;
  if (g_hook != nullptr) UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
  g_attached = nullptr;
  main_ = nullptr;
}

LRESULT CALLBACK CConfirmKey::GetMessageHook(int code, WPARAM removal, LPARAM message) {
  if (code == HC_ACTION && removal == PM_REMOVE) {
    MSG& msg = *reinterpret_cast<MSG*>(message);
    const HWND main = g_attached != nullptr ? g_attached->main_ : nullptr;
    // Not while a modal box (a message, the report) holds the main window.
    if (msg.message == WM_KEYDOWN && msg.wParam == kKey && ControlOnly() && main != nullptr &&
        IsWindowEnabled(main) && (msg.hwnd == main || IsChild(main, msg.hwnd))) {
      // Posted, so the file dialog opens from the dialog's own loop, not inside the hook.
      PostMessageA(main, WM_SYSCOMMAND, g_attached->command_, 0);
      msg.message = WM_NULL;  // used up
    }
  }
  return CallNextHookEx(g_hook, code, removal, message);
}

}  // namespace cw::confirmfile
