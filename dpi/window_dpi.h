#pragma once
// The DPI a window is drawn at. Windows 10 tells it per window (a window on a
// screen at 150% has 144); older systems, and Wine, only know the system's.
#include <windows.h>

namespace cw {

// Sent when the window moves to a screen of another scale (Windows 8.1 on):
// the new DPI in wParam, the suggested window rectangle at lParam.
constexpr UINT kWmDpiChanged = 0x02E0;

// The window's DPI: GetDpiForWindow where the system has it, else the system DPI.
int WindowDpi(HWND window);

// A monitor's DPI: GetDpiForMonitor where the system has it (Windows 8.1
// on), else the system DPI, which every monitor then shares.
int MonitorDpi(HMONITOR monitor);

// The DPI of the screen as a whole (the system DPI), which the system's own
// metrics (the icon size, for one) are given for.
int SystemDpi();

// Leaves the control where the window's own layout puts it when the dialog
// manager rescales the dialog to a new DPI (Windows 10 1703 on); the other
// controls follow the template.
void KeepPlaceOnDpiChange(HWND control);

}  // namespace cw
