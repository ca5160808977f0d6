#pragma once
// Shows the hourglass while a long operation blocks the window; the previous
// cursor comes back when the object goes out of scope.
#include <windows.h>

namespace cw {

class CWaitCursor {
 public:
  CWaitCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
  ~CWaitCursor() { SetCursor(previous_); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

 private:
  HCURSOR previous_;
};

}  // namespace cw
