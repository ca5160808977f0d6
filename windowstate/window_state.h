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

// The main window's state, kept by the window: what it needs to hold
// between the messages that read, write and limit it.
class CWindowState {
 public:
  // The list's top edge in the window's layout, in pixels at 96 DPI.
  explicit CWindowState(int listTopAt96) : listTopAt96_(listTopAt96) {}

  // Takes the smallest size from the window as the dialog manager laid it
  // out at dpi (before anything moves), then places the window (not yet
  // shown) by TOP, LEFT, WIDTH and HIGHT, scaled to dpi, keeping its title bar
  // on a monitor, and orders the list's columns by ORDER. A missing key keeps
  // what the window has; a bad ORDER is ignored whole. The column widths are
  // read where the columns are made.
  void Restore(HWND window, CListView& list, CIniSettings& settings, int dpi);

  // Writes the window's normal place and size, each column's width and the
  // columns' order, at 96 DPI. A file that takes no write (read-only, locked,
  // a folder in its place) is passed over without a word: false, nothing more.
  bool Save(HWND window, const CListView& list, CIniSettings& settings, int dpi) const;

  // Raises info's smallest tracking size to what shows every control above
  // the list (with the margin it has on the left on the right too) and
  // kSmallestListHeight of list, scaled to dpi: the DPI the window is moving
  // to while the dialog manager has yet to rescale its controls.
  void KeepSmallestSize(HWND window, int dpi, MINMAXINFO& info) const;

 private:
  int listTopAt96_;
  // The smallest client area, in pixels at 96 DPI; none until Restore.
  SIZE smallestClient_{0, 0};
};

// The monitors of the desktop, as MoveOntoAMonitor takes them.
std::vector<MonitorArea> DesktopMonitors();

}  // namespace cw
