#include "dpi/window_dpi.h"

#include "dpi/dpi_scale.h"

namespace cw {
namespace {

using GetDpiForWindowProc = UINT(WINAPI*)(HWND);
using GetDpiForMonitorProc = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using SetControlDpiBehaviorProc = BOOL(WINAPI*)(HWND, int, int);
// DCDC_DISABLE_RELAYOUT of the Windows 10 headers.
constexpr int kDisableRelayout = 0x0002;
// MDT_EFFECTIVE_DPI of the Windows 8.1 headers: the DPI windows on the monitor are drawn at.
constexpr int kEffectiveDpi = 0;

// Functions of newer Windows are looked up: the program also runs where they are missing.
template <class Proc>
Proc FunctionOf(HMODULE module, const char* name) {
  return module == nullptr ? nullptr : reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

template <class Proc>
Proc UserFunction(const char* name) {
  return FunctionOf<Proc>(GetModuleHandleA("user32.dll"), name);
}

}  // namespace

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kBaseDpi;
}

int WindowDpi(HWND window) {
  static const auto getDpiForWindow = UserFunction<GetDpiForWindowProc>("GetDpiForWindow");
  const int dpi = getDpiForWindow != nullptr ? static_cast<int>(getDpiForWindow(window)) : 0;
  return dpi > 0 ? dpi : SystemDpi();
}

int MonitorDpi(HMONITOR monitor) {
  // shcore.dll is not on every Windows: loaded, never imported, and kept for
  // the process; from the system's folder only, never a copy beside the program
  // (every Windows that has the function can load so).
  static const auto getDpiForMonitor = FunctionOf<GetDpiForMonitorProc>(
      LoadLibraryExA("shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), "GetDpiForMonitor");
  UINT dpiX = 0;
  UINT dpiY = 0;
  if (getDpiForMonitor != nullptr && monitor != nullptr && SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &dpiX, &dpiY)) &&
      dpiY > 0) {
    return static_cast<int>(dpiY);
  }
  return SystemDpi();
}

void KeepPlaceOnDpiChange(HWND control) {
  static const auto setBehavior = UserFunction<SetControlDpiBehaviorProc>("SetDialogControlDpiChangeBehavior");
  if (setBehavior != nullptr && control != nullptr) setBehavior(control, kDisableRelayout, kDisableRelayout);
}

}  // namespace cw
