#pragma once
// This thread's messages dispatched until done() holds or patienceMs pass,
// as a window's message loop would: whatever waits for the thread to be idle
// gets its turn. Returns done() at the end.
#include <windows.h>

namespace cwtest {

template <typename Done>
bool PumpMessagesUntil(Done done, DWORD patienceMs) {
  constexpr DWORD kSliceMs = 10;
  const DWORD start = GetTickCount();
  while (!done() && GetTickCount() - start < patienceMs) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kSliceMs, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  return done();
}

}  // namespace cwtest
