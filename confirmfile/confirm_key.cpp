#include "confirmfile/confirm_key.h"

#include <algorithm>
#include <vector>

namespace cw::confirmfile {
namespace {

// Every attached main window of this thread, and the one hook they share.
std::vector<CConfirmKey*> g_attached;
HHOOK g_hook = nullptr;
constexpr WPARAM kKey = 'L';

bool ControlOnly() { return GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0; }

}  // namespace

CConfirmKey::~CConfirmKey() { Detach(); }

void CConfirmKey::Attach(HWND main, UINT command) {
  Detach();
  main_ = main;
  command_ = command;
  if (g_attached.empty()) g_hook = SetWindowsHookExA(WH_GETMESSAGE, &CConfirmKey::GetMessageHook, nullptr, GetCurrentThreadId());
  g_attached.push_back(this);
}

void CConfirmKey::Detach() {
  const auto self = std::find(g_attached.begin(), g_attached.end(), this);
  if (self == g_attached.end()) return;
  g_attached.erase(self);
  if (g_attached.empty() && g_hook != nullptr) {
    UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
  }
  main_ = nullptr;
}

LRESULT CALLBACK CConfirmKey::GetMessageHook(int code, WPARAM removal, LPARAM message) {
  if (code == HC_ACTION && removal == PM_REMOVE) {
    MSG& msg = *reinterpret_cast<MSG*>(message);
    if (msg.message == WM_KEYDOWN && msg.wParam == kKey && ControlOnly()) {
      for (const CConfirmKey* attached : g_attached) {
        const HWND main = attached->main_;
        if (main == nullptr || !IsWindowEnabled(main)) continue;
        if (msg.hwnd != main && !IsChild(main, msg.hwnd)) continue;
        // Posted, so the file dialog opens from the dialog's own loop, not inside the hook.
        PostMessageA(main, WM_SYSCOMMAND, attached->command_, 0);
        msg.message = WM_NULL;  // used up
        break;
      }
    }
  }
  return CallNextHookEx(g_hook, code, removal, message);
}

}  // namespace cw::confirmfile
