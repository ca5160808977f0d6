#pragma once
// Keys a window of this thread takes before any message loop translates them.
// The main dialog runs modally, so the only loops are the dialog manager's and
// those of message boxes: they know nothing of a modeless box or of the
// program's own shortcuts. One WH_GETMESSAGE hook a thread, installed while
// any route is attached, offers every message taken from the queue to each
// route in the order they were attached; the first that uses it up ends it.
#include <windows.h>

namespace cw {

class CKeyRoute {
 public:
  CKeyRoute() = default;
  CKeyRoute(const CKeyRoute&) = delete;
  CKeyRoute& operator=(const CKeyRoute&) = delete;

  // True when the message was used up here and must go no further.
  virtual bool Route(MSG& msg) = 0;

 protected:
  ~CKeyRoute() = default;
};

// Offers this thread's messages to route until DetachKeyRoute. Attaching a
// route already attached does nothing.
void AttachKeyRoute(CKeyRoute& route);
void DetachKeyRoute(CKeyRoute& route);

// The Ctrl key held, Alt not: the program's shortcuts.
bool ControlOnly();
// window is top or one of its children.
bool IsWithin(HWND window, HWND top);

}  // namespace cw
