#pragma once
// The main window's state as the settings file holds it, apart from any
// window: the texts written on close, and the place and column order read
// back on start.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "qsllist/row_text.h"
#include "windowstate/monitor_place.h"

namespace cw {

// What the window is at close, at the DPI it is drawn at.
struct WindowState {
  // The normal (restored) rectangle, as GetWindowPlacement gives it: a
  // maximised or minimised window returns to it.
  RECT normal;
  int widths[kColumnCount];
  // The column indices in display order, left to right.
  int order[kColumnCount];
  int dpi;
};

// One key and its text, as WritePrivateProfileString takes them.
struct SettingsEntry {
  std::string key;
  std::string text;
};

// The keys written on close and their texts, in the order written: TOP, LEFT,
// WIDTH, HIGHT, COLUMN0 to COLUMN11, ORDER. TOP and LEFT are the place
// itself, which means the same on every monitor; sizes and widths are divided
// by the scale of the monitor the window is on, so the file holds pixels at
// 96 DPI.
std::vector<SettingsEntry> SettingsEntriesFor(const WindowState& state);

// "0,1,2,...": the order as ORDER holds it.
std::string ColumnOrderText(const int (&order)[kColumnCount]);

// Reads ORDER's text into order: twelve decimal numbers separated by commas
// (blanks around them allowed), each column index exactly once. Anything
// else is false, with order left as it was: a bad order is ignored whole.
bool ParseColumnOrder(const char* text, int (&order)[kColumnCount]);

// The place keys as read from the file; a missing or empty key has no value.
struct StoredPlace {
  std::optional<int> left;
  std::optional<int> top;
  std::optional<int> width;
  std::optional<int> height;
};

// A key's text as a stored figure: nothing when the text is null or empty,
// else its leading number (the C way, as the other keys are read).
std::optional<int> StoredFigure(const char* text);

// The normal rectangle with its size at dpi: LEFT and TOP as they stand, WIDTH
// and HIGHT scaled from 96 DPI; what is missing (and a width or height that is
// not positive, or larger than any window) taken from fallback, the place the window would have without
// the settings file, whose size is at fallbackDpi.
RECT NormalPlaceAt(const StoredPlace& stored, const RECT& fallback, int fallbackDpi, int dpi);

// The normal rectangle sized for the monitor that holds it (as it would be at
// 96 DPI): that monitor's DPI scales the size. Without monitors to go by, at
// fallbackDpi.
RECT NormalPlaceOnMonitors(const StoredPlace& stored, const RECT& fallback, int fallbackDpi,
                           const std::vector<MonitorArea>& monitors);

// The widest column a file may give, at 96 DPI: a width beyond it (or below
// 0) is a damaged file's, and the column takes its default.
inline constexpr int kWidestColumn = 4000;

// A column's width at dpi from the file's figure: 0 stays 0 (a hidden
// column), a figure out of range gives defaultWidth.
int ColumnWidthAt(int stored, int defaultWidth, int dpi);

}  // namespace cw
