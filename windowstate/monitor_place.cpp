#include "windowstate/monitor_place.h"

#include <algorithm>

namespace cw {

namespace {

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The gap between two intervals along one axis; 0 when they overlap.
long long Gap(LONG aStart, LONG aEnd, LONG bStart, LONG bEnd) {
  if (aEnd <= bStart) return static_cast<long long>(bStart) - aEnd;
  if (bEnd <= aStart) return static_cast<long long>(aStart) - bEnd;
  return 0;
}

// Squared distance between two rectangles (0 when they overlap).
long long Distance(const RECT& a, const RECT& b) {
  const long long dx = Gap(a.left, a.right, b.left, b.right);
  const long long dy = Gap(a.top, a.bottom, b.top, b.bottom);
  return dx * dx + dy * dy;
}

// start moved so that [start, start + length) lies within [low, high), as far
// as it fits; the low end wins when it does not.
LONG Within(LONG start, LONG length, LONG low, LONG high) { return std::max(low, std::min(start, high - length)); }

}  // namespace

RECT MoveOntoAMonitor(const RECT& window, int titleBarHeight, const std::vector<MonitorArea>& monitors) {
  if (monitors.empty()) return window;
  const RECT titleBar{window.left, window.top, window.right, window.top + std::max(titleBarHeight, 1)};
  for (const MonitorArea& area : monitors) {
    if (Overlap(titleBar, area.monitor)) return window;
  }
  // Of equally near monitors, the first listed.
  const MonitorArea* nearest = &monitors.front();
  for (const MonitorArea& area : monitors) {
    if (Distance(window, area.monitor) < Distance(window, nearest->monitor)) nearest = &area;
  }
  const RECT& work = nearest->work;
  const LONG width = std::min(window.right - window.left, work.right - work.left);
  const LONG height = std::min(window.bottom - window.top, work.bottom - work.top);
  const LONG left = Within(window.left, width, work.left, work.right);
  const LONG top = Within(window.top, height, work.top, work.bottom);
  return RECT{left, top, left + width, top + height};
}

}  // namespace cw
