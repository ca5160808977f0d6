#include "windowstate/window_state.h"

#include <algorithm>
#include <climits>
#include <string>

#include "dpi/dpi_scale.h"
#include "dpi/window_dpi.h"
#include "settings/setting_access.h"
#include "windowstate/state_text.h"

namespace cw {

namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM monitors) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(monitor, &info)) {
    reinterpret_cast<std::vector<MonitorArea>*>(monitors)->push_back(
        {info.rcMonitor, info.rcWork, MonitorDpi(monitor)});
  }
  return TRUE;
}

// From the window's top edge to its client area: the title bar and the frame above it.
int TitleBarHeight(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  POINT clientTop{0, 0};
  ClientToScreen(window, &clientTop);
  return clientTop.y - frame.top;
}

void RestorePlace(HWND window, CIniSettings& settings, int dpi) {
  StoredPlace stored;
  stored.left = ReadFigure(settings, kLeftKey);
  stored.top = ReadFigure(settings, kTopKey);
  stored.width = ReadFigure(settings, kWidthKey);
  stored.height = ReadFigure(settings, kHeightKey);
  if (!stored.left && !stored.top && !stored.width && !stored.height) return;

  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(window, &placement)) return;
  const std::vector<MonitorArea> monitors = DesktopMonitors();
  // Workspace coordinates, as the file holds them (they are what GetWindowPlacement gave at close).
  placement.rcNormalPosition = NormalPlaceOnMonitors(stored, placement.rcNormalPosition, dpi, monitors);
  placement.flags = 0;
  // The dialog manager shows the window once it is initialised.
  placement.showCmd = IsWindowVisible(window) ? SW_SHOWNORMAL : SW_HIDE;
  SetWindowPlacement(window, &placement);
  // Moved onto a monitor of another scale, the window took the size the
  // system rescaled for it; at its new DPI it now takes the one meant.
  if (WindowDpi(window) != dpi) SetWindowPlacement(window, &placement);

  // Checked where the window now is, in screen coordinates.
  RECT now{};
  GetWindowRect(window, &now);
  const RECT onAMonitor = MoveOntoAMonitor(now, TitleBarHeight(window), monitors);
  if (!EqualRect(&now, &onAMonitor)) {
    SetWindowPos(window, nullptr, onAMonitor.left, onAMonitor.top, onAMonitor.right - onAMonitor.left,
                 onAMonitor.bottom - onAMonitor.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void RestoreColumnOrder(CListView& list, CIniSettings& settings) {
  int order[kColumnCount] = {};
  if (ReadOrder(settings, kColumnOrderKey, order)) list.SetColumnOrder(kColumnCount, order);
}

RECT RectInWindow(HWND window, HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The width that shows the controls above the list up to the last kept one,
// with the margin the leftmost has on the right of it too: measured as laid
// out at dpi, given at 96 DPI.
int RowWidthAt96(HWND window, HWND list, HWND lastKept, int dpi) {
  LONG rowLeft = LONG_MAX;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child != list) rowLeft = std::min(rowLeft, RectInWindow(window, child).left);
  }
  if (rowLeft == LONG_MAX) rowLeft = 0;
  const LONG rowRight = lastKept != nullptr ? RectInWindow(window, lastKept).right : 0;
  return RescaleDpi(static_cast<int>(rowRight + std::max(rowLeft, 0L)), dpi, kBaseDpi);
}

}  // namespace

int StoredColumnWidth(CIniSettings& settings, int column, int dpi) {
  // Every column's key has a default: its width is never missing.
  return ScaleToDpi(ReadFigure(settings, kColumnWidthKeys[column]).value_or(0), dpi);
}

std::vector<MonitorArea> DesktopMonitors() {
  std::vector<MonitorArea> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

void CWindowState::Restore(HWND window, CListView& list, CIniSettings& settings, int dpi) {
  const int width = RowWidthAt96(window, list.Handle(), GetDlgItem(window, lastKeptControlId_), dpi);
  smallestClient_ = SIZE{std::min<LONG>(width, kLargestSmallestClient.cx),
                         std::min<LONG>(listTopAt96_ + kSmallestListHeight, kLargestSmallestClient.cy)};
  RestorePlace(window, settings, dpi);
  RestoreColumnOrder(list, settings);
}

bool CWindowState::Save(HWND window, const CListView& list, CIniSettings& settings, int dpi) const {
  WindowState state{};
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(window, &placement)) return false;
  state.normal = placement.rcNormalPosition;
  for (int column = 0; column < kColumnCount; ++column) {
    state.widths[column] = list.GetColumnWidth(column);
    state.order[column] = column;
  }
  list.GetColumnOrder(kColumnCount, state.order);
  state.dpi = dpi;
  for (const SettingsEntry& entry : SettingsEntriesFor(state)) {
    // A file that took no write takes none of the others either.
    if (!WriteFigure(settings, *entry.key, entry.figure)) return false;
  }
  return WriteOrder(settings, kColumnOrderKey, state.order);
}

void CWindowState::KeepSmallestSize(HWND window, int dpi, MINMAXINFO& info) const {
  // A minimised window has no client area to measure the frame by.
  if (IsIconic(window) || smallestClient_.cx <= 0) return;
  RECT frame{};
  RECT client{};
  if (!GetWindowRect(window, &frame) || !GetClientRect(window, &client)) return;
  const LONG frameWidth = (frame.right - frame.left) - client.right;
  const LONG frameHeight = (frame.bottom - frame.top) - client.bottom;
  info.ptMinTrackSize.x = std::max(info.ptMinTrackSize.x, ScaleToDpi(smallestClient_.cx, dpi) + frameWidth);
  info.ptMinTrackSize.y = std::max(info.ptMinTrackSize.y, ScaleToDpi(smallestClient_.cy, dpi) + frameHeight);
}

}  // namespace cw
