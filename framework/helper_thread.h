#pragma once
// Waiting for a helper thread that runs below normal priority. On a machine
// whose processors are busy with normal work such a thread may not run at all
// until the system boosts it as starved, seconds later; a window that waits
// for it meanwhile does not answer. So every wait raises the thread first.
#include <windows.h>

namespace cw {

// Raises the thread to normal priority, then waits until it has ended. The
// handle stays open: the caller closes it.
void WaitForHelperThread(HANDLE thread);

// Tests watch each wait through this: called with the thread just before the
// wait begins (nullptr: nobody watches).
using HelperWaitWatcher = void (*)(HANDLE thread);
void SetHelperWaitWatcher(HelperWaitWatcher watcher);

}  // namespace cw
