#pragma once
// The main window's state between runs, on the window itself: read from the
// settings file as the window opens, written as it closes normally, and the
// smallest size it can be dragged to.
#include <windows.h>

#include <vector>

#include "framework/list_view.h"
#include "settings/ini_settings.h"
#include "windowstate/monitor_place.h"

namespace cw {

// How tall the list stays at least, at 96 DPI: its header, a few rows and a
// horizontal scroll bar.
inline constexpr int kSmallestListHeight = 120;

// Places the window (not yet shown) by TOP, LEFT, WIDTH and HIGHT, scaled to
// dpi, keeping its title bar on a monitor, and orders the list's columns by
// ORDER. A missing key keeps what the window has; a bad ORDER is ignored
// whole. The column widths are read where the columns are made.
void RestoreWindowState(HWND window, CListView& list, CIniSettings& settings, int dpi);

// Writes the window's normal place and size, each column's width and the
// columns' order, at 96 DPI. A file that takes no write (read-only, locked, a
// folder in its place) is passed over without a word: false, nothing more.
bool SaveWindowState(HWND window, const CListView& list, CIniSettings& settings, int dpi);

// Raises info's smallest tracking size to what shows every control of the
// window above the list (with the margin it has on the left on the right
// too) and kSmallestListHeight of list below listTop, scaled to dpi.
void KeepSmallestSize(HWND window, HWND list, int listTop, int dpi, MINMAXINFO& info);

// The monitors of the desktop, as MoveOntoAMonitor takes them.
std::vector<MonitorArea> DesktopMonitors();

}  // namespace cw
