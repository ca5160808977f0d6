#pragma once
// Keeping a window where the operator can reach it: a place whose title bar
// is on no monitor (a monitor removed since the place was kept) moves onto
// the nearest monitor's work area. Plain rectangles, apart from any window.
#include <windows.h>

#include <vector>

namespace cw {

// One monitor: its whole rectangle and its work area (less the taskbar), in
// screen coordinates.
struct MonitorArea {
  RECT monitor;
  RECT work;
};

// window unchanged when the strip of titleBarHeight pixels at its top meets
// some monitor (or there are no monitors to go by); otherwise moved into the
// work area of the monitor nearest to it, and cut to that area's size where
// it is larger.
RECT MoveOntoAMonitor(const RECT& window, int titleBarHeight, const std::vector<MonitorArea>& monitors);

}  // namespace cw
