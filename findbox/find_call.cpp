#include "findbox/find_call.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "framework/message_box.h"

namespace cw {
namespace {

// Every attached main window of this thread, and the one hook they share.
std::vector<CFindCall*> g_attached;
HHOOK g_hook = nullptr;

bool IsWithin(HWND window, HWND top) { return top != nullptr && (window == top || IsChild(top, window)); }

bool ControlOnly() { return GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0; }

}  // namespace

CFindCall::~CFindCall() { Detach(); }

void CFindCall::Attach(HWND main, CListView& list, CUnlistedContacts* unlisted) {
  Detach();
  main_ = main;
  list_ = &list;
  unlisted_ = unlisted;
  // The row found must show while the keyboard is in the box, not in the list.
  const HWND listWindow = list.Handle();
  SetWindowLongPtrA(listWindow, GWL_STYLE, GetWindowLongPtrA(listWindow, GWL_STYLE) | LVS_SHOWSELALWAYS);
  if (g_attached.empty()) g_hook = SetWindowsHookExA(WH_GETMESSAGE, &CFindCall::GetMessageHook, nullptr, GetCurrentThreadId());
  g_attached.push_back(this);
}

void CFindCall::Detach() {
  box_.DestroyWindow();
  const auto self = std::find(g_attached.begin(), g_attached.end(), this);
  if (self == g_attached.end()) return;
  g_attached.erase(self);
  if (g_attached.empty() && g_hook != nullptr) {
    UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
  }
  main_ = nullptr;
  list_ = nullptr;
  unlisted_ = nullptr;
}

void CFindCall::Open() {
  if (main_ == nullptr || list_ == nullptr) return;
  if (!box_.IsOpen()) box_.Open(main_, *list_, unlisted_);
  box_.BringForward();
}

bool CFindCall::Route(MSG& msg) {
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

LRESULT CALLBACK CFindCall::GetMessageHook(int code, WPARAM removal, LPARAM message) {
  if (code == HC_ACTION && removal == PM_REMOVE) {
    MSG& msg = *reinterpret_cast<MSG*>(message);
    try {
      for (CFindCall* attached : g_attached) {
        if (attached->Route(msg)) {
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
  return CallNextHookEx(g_hook, code, removal, message);
}

}  // namespace cw
