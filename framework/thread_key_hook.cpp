#include "framework/thread_key_hook.h"

#include <algorithm>
#include <vector>

#include "framework/message_box.h"

namespace cw {
namespace {

// A hook belongs to the thread that set it: each thread keeps its own.
struct ThreadHook {
  std::vector<CKeyRoute*> routes;
  HHOOK hook = nullptr;
};
thread_local ThreadHook t_hook;

LRESULT CALLBACK GetMessageHook(int code, WPARAM removal, LPARAM message) {
  if (code == HC_ACTION && removal == PM_REMOVE) {
    MSG& msg = *reinterpret_cast<MSG*>(message);
    try {
      // A route may detach routes (closing a window) while it runs: read the
      // live list at each step, never a pointer it no longer holds.
      const auto& routes = t_hook.routes;
      for (std::size_t i = 0; i < routes.size(); ++i) {
        if (routes[i]->Route(msg)) {
          msg.message = WM_NULL;  // used up: the loop that took it does nothing more with it
          break;
        }
      }
    } catch (...) {
      // Nothing may unwind into the system's message retrieval; the key is
      // used up, and the operator hears why it did nothing.
      msg.message = WM_NULL;
      ReportCaughtException(GetAncestor(msg.hwnd, GA_ROOT));
    }
  }
  return CallNextHookEx(t_hook.hook, code, removal, message);
}

}  // namespace

void AttachKeyRoute(CKeyRoute& route) {
  auto& routes = t_hook.routes;
  if (std::find(routes.begin(), routes.end(), &route) != routes.end()) return;
  if (routes.empty()) t_hook.hook = SetWindowsHookExA(WH_GETMESSAGE, &GetMessageHook, nullptr, GetCurrentThreadId());
  routes.push_back(&route);
}

void DetachKeyRoute(CKeyRoute& route) {
  auto& routes = t_hook.routes;
  const auto found = std::find(routes.begin(), routes.end(), &route);
  if (found == routes.end()) return;
  routes.erase(found);
  if (routes.empty() && t_hook.hook != nullptr) {
    UnhookWindowsHookEx(t_hook.hook);
    t_hook.hook = nullptr;
  }
}

bool ControlOnly() { return GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0; }

bool IsWithin(HWND window, HWND top) { return top != nullptr && (window == top || IsChild(top, window)); }

}  // namespace cw
