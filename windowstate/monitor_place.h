#pragma once
// Keeping a window where the operator can reach it, on desktops of one or
// more monitors, each with its own scale: the monitor a kept place belongs
// to, and a place whose title bar cannot be grabbed (a monitor removed since,
// a taskbar over it, a hand-edited figure) moved into the nearest work area.
// Plain rectangles, apart from any window.
#include <windows.h>

#include <vector>

namespace cw {

// One monitor: its whole rectangle and its work area (less the taskbar), in
// screen coordinates, and the DPI windows on it are drawn at.
struct MonitorArea {
  RECT monitor;
  RECT work;
  int dpi;
};

// How much of the title bar's width must show for the operator to grab it.
inline constexpr int kShownTitleBarWidth = 40;

// The monitor that holds a place: the one it overlaps most, or the nearest
// when it overlaps none. Null when there are no monitors to go by.
const MonitorArea* MonitorHolding(const RECT& place, const std::vector<MonitorArea>& monitors);

// window unchanged when some monitor's work area holds the strip of
// titleBarHeight pixels at its top whole in height and at least
// kShownTitleBarWidth pixels of its width (or there are no monitors to go
// by); otherwise moved into the nearest work area, whole where it fits and
// cut to that area's size where it is larger.
RECT MoveOntoAMonitor(const RECT& window, int titleBarHeight, const std::vector<MonitorArea>& monitors);

}  // namespace cw
