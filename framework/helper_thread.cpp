#include "framework/helper_thread.h"

namespace cw {
namespace {

HelperWaitWatcher g_watcher = nullptr;

}  // namespace

void WaitForHelperThread(HANDLE thread) {
  // From here on the thread no longer yields to other work: what waits for it
  // waits at full speed.
  SetThreadPriority(thread, THREAD_PRIORITY_NORMAL);
  if (g_watcher != nullptr) g_watcher(thread);
  WaitForSingleObject(thread, INFINITE);
}

void SetHelperWaitWatcher(HelperWaitWatcher watcher) { g_watcher = watcher; }

}  // namespace cw
