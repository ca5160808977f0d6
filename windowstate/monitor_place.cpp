#include "windowstate/monitor_place.h"

#include <algorithm>

namespace cw {

namespace {

// The length two intervals share along one axis; 0 when they do not meet.
long long Shared(LONG aStart, LONG aEnd, LONG bStart, LONG bEnd) {
  return std::max(0LL, static_cast<long long>(std::min(aEnd, bEnd)) - std::max(aStart, bStart));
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

long long OverlapArea(const RECT& a, const RECT& b) {
  return Shared(a.left, a.right, b.left, b.right) * Shared(a.top, a.bottom, b.top, b.bottom);
}

// start moved so that [start, start + length) lies within [low, high), as far
// as it fits; the low end wins when it does not.
LONG Within(LONG start, LONG length, LONG low, LONG high) { return std::max(low, std::min(start, high - length)); }

// Whether the operator can grab the title bar in this work area.
bool CanGrab(const RECT& window, int titleBarHeight, const RECT& work) {
  const LONG width = window.right - window.left;
  const long long shown = Shared(window.left, window.right, work.left, work.right);
  return window.top >= work.top && window.top + titleBarHeight <= work.bottom &&
         shown >= std::min<long long>(kShownTitleBarWidth, std::max<LONG>(width, 1));
}

}  // namespace

const MonitorArea* MonitorHolding(const RECT& place, const std::vector<MonitorArea>& monitors) {
  // Of equally good monitors, the first listed.
  const MonitorArea* holding = nullptr;
  long long most = 0;
  for (const MonitorArea& area : monitors) {
    const long long overlap = OverlapArea(place, area.monitor);
    if (overlap > most) {
      most = overlap;
      holding = &area;
    }
  }
  if (holding != nullptr) return holding;
  for (const MonitorArea& area : monitors) {
    if (holding == nullptr || Distance(place, area.monitor) < Distance(place, holding->monitor)) holding = &area;
  }
  return holding;
}

RECT MoveOntoAMonitor(const RECT& window, int titleBarHeight, const std::vector<MonitorArea>& monitors) {
  if (monitors.empty()) return window;
  const int titleBar = std::max(titleBarHeight, 1);
  for (const MonitorArea& area : monitors) {
    if (CanGrab(window, titleBar, area.work)) return window;
  }
  const MonitorArea* nearest = &monitors.front();
  for (const MonitorArea& area : monitors) {
    if (Distance(window, area.work) < Distance(window, nearest->work)) nearest = &area;
  }
  const RECT& work = nearest->work;
  const LONG width = std::min(window.right - window.left, work.right - work.left);
  const LONG height = std::min(window.bottom - window.top, work.bottom - work.top);
  const LONG left = Within(window.left, width, work.left, work.right);
  const LONG top = Within(window.top, height, work.top, work.bottom);
  return RECT{left, top, left + width, top + height};
}

}  // namespace cw
