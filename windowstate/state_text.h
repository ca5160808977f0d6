#pragma once
// The main window's state as the settings file holds it, apart from any
// window: the texts written on close, and the place and column order read
// back on start.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "qsllist/row_text.h"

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
// WIDTH, HIGHT, COLUMN0 to COLUMN11, ORDER. Places, sizes and widths are
// divided by the window's scale, so the file holds pixels at 96 DPI.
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

// The normal rectangle at dpi: each stored figure scaled from 96 DPI, the
// others (and a width or height that is not positive) taken from fallback,
// the place the window would have without the settings file.
RECT NormalPlaceAt(const StoredPlace& stored, const RECT& fallback, int dpi);

}  // namespace cw
