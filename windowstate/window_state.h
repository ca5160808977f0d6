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

// How tall the list stays at least, at 96 DPI: its header, about three rows
// and a horizontal scroll bar.
inline constexpr int kSmallestListHeight = 120;
// The smallest client area is never larger than this, at 96 DPI: the window
// can always be narrowed to a client of 800 x 500 (beside ORIVEL on one screen).
inline constexpr SIZE kLargestSmallestClient{800, 500};

// The main window's state, kept by the window: what it needs to hold
// between the messages that read, write and limit it.
class CWindowState {
 public:
  // The list's top edge in the window's layout, in pixels at 96 DPI, and the
  // control that ends what must stay in sight of the row above the list
  // (the controls left of it and it).
  CWindowState(int listTopAt96, int lastKeptControlId)
      : listTopAt96_(listTopAt96), lastKeptControlId_(lastKeptControlId) {}

  // Takes the smallest size from the window as the dialog manager laid it
  // out at dpi (before anything moves), then places the window (not yet
  // shown) at LEFT and TOP, with WIDTH and HIGHT scaled to the DPI of the
  // monitor that holds that place, keeping its title bar where it can be
  // grabbed, and orders the list's columns by ORDER. A missing key keeps
  // what the window has; a bad ORDER is ignored whole.
  void Restore(HWND window, CListView& list, CIniSettings& settings, int dpi);

  // Writes the window's normal place, its size, each column's width (at 96
  // DPI from dpi, the DPI of the monitor it is on) and the columns' order. A
  // file that takes no write (read-only, locked, a folder in its place) is
  // passed over without a word: false, nothing more.
  bool Save(HWND window, const CListView& list, CIniSettings& settings, int dpi) const;

  // Raises info's smallest tracking size to what shows the controls up to the
  // last kept one (with the margin the leftmost has on the right too) and
  // kSmallestListHeight of list, never beyond kLargestSmallestClient, scaled
  // to dpi: the DPI the window is moving to while the dialog manager has yet
  // to rescale its controls.
  void KeepSmallestSize(HWND window, int dpi, MINMAXINFO& info) const;

 private:
  int listTopAt96_;
  int lastKeptControlId_;
  // The smallest client area, in pixels at 96 DPI; none until Restore.
  SIZE smallestClient_{0, 0};
};

// The monitors of the desktop, as MoveOntoAMonitor takes them.
std::vector<MonitorArea> DesktopMonitors();

// A column's width at dpi as the file gives it (COLUMN0 to COLUMN11), its
// default where the figure is missing or beyond its key's bounds.
int StoredColumnWidth(CIniSettings& settings, int column, int dpi);

}  // namespace cw
