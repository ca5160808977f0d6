#include "unlisted/index_builder.h"

#include <windows.h>

#include <utility>

#include "framework/helper_thread.h"

namespace cw {
namespace {

// The wait for the scheduling thread to be idle: a timer's message comes
// only when nothing else is queued, the list's paint included.
constexpr UINT kIdleDelayMs = USER_TIMER_MINIMUM;
constexpr UINT_PTR kIdleTimer = 1;
constexpr char kIdleWindowClass[] = "CardWatchIndexIdle";

LRESULT CALLBACK IdleWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kIdleTimer) {
    auto* builder = reinterpret_cast<CIndexBuilder*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (builder != nullptr) builder->StartNow();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// A window that only takes messages, its data the builder it serves.
HWND MakeIdleWindow(CIndexBuilder* builder) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  static const ATOM registered = [instance] {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = IdleWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kIdleWindowClass;
    return RegisterClassA(&windowClass);
  }();
  if (registered == 0) return nullptr;
  HWND window = CreateWindowExA(0, kIdleWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  if (window != nullptr) SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(builder));
  return window;
}

}  // namespace

CIndexBuilder::CIndexBuilder(Work work) : work_(std::move(work)) {}

CIndexBuilder::~CIndexBuilder() {
  Cancel();
  if (window_ == nullptr) return;
  // A timer's message that comes after all finds no builder.
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

void CIndexBuilder::Schedule(std::size_t items) {
  Cancel();
  items_ = items;
  due_ = true;
  // Nothing more now: the work waits until the thread is idle. Without a
  // timer it waits until someone asks for it (Wait).
  SetIdleWait();
}

void CIndexBuilder::SetIdleWait() {
  if (window_ == nullptr) window_ = MakeIdleWindow(this);
  if (window_ != nullptr) idleWait_ = SetTimer(window_, kIdleTimer, kIdleDelayMs, nullptr) != 0;
}

void CIndexBuilder::StopIdleWait() {
  if (!idleWait_) return;
  KillTimer(window_, kIdleTimer);
  idleWait_ = false;
}

void CIndexBuilder::StartNow() {
  StopIdleWait();
  if (thread_ != nullptr || !due_) return;
  // Below normal, so that what the operator does next comes first; without a
  // thread of its own the work is done here.
  HANDLE thread =
      items_ < kOwnThreadFrom ? nullptr : CreateThread(nullptr, 0, WorkThread, this, CREATE_SUSPENDED, nullptr);
  if (thread == nullptr) {
    Run();
    return;
  }
  SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL);
  thread_ = thread;
  ResumeThread(thread);
}

DWORD WINAPI CIndexBuilder::WorkThread(void* builder) {
  static_cast<CIndexBuilder*>(builder)->Run();
  return 0;
}

void CIndexBuilder::Run() {
  try {
    work_(giveUp_);
  } catch (...) {
    failed_ = true;  // no memory for the index: what it holds serves nothing
  }
  due_ = false;
}

void CIndexBuilder::JoinThread() {
  if (thread_ == nullptr) return;
  WaitForHelperThread(thread_);
  CloseHandle(thread_);
  thread_ = nullptr;
}

void CIndexBuilder::Cancel() {
  StopIdleWait();
  giveUp_ = true;
  JoinThread();
  giveUp_ = false;
  due_ = false;
  failed_ = false;
}

bool CIndexBuilder::Ready() const {
  if (thread_ != nullptr) return WaitForSingleObject(thread_, 0) == WAIT_OBJECT_0;
  return !due_;
}

void CIndexBuilder::Wait() {
  StopIdleWait();
  JoinThread();
  // Not begun: done here and now, by the thread that asks.
  if (due_) Run();
}

}  // namespace cw
