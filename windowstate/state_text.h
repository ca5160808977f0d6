#pragma once
// The main window's state as the settings file holds it, apart from any
// window: the figures written on close, and the place read back on start.
// Its keys (TOP, LEFT, WIDTH, HIGHT, COLUMN0 to COLUMN11, ORDER) are in the
// program's key table (settings/program_keys.h).
#include <windows.h>

#include <optional>
#include <vector>

#include "qsllist/row_text.h"
#include "settings/program_keys.h"
#include "windowstate/monitor_place.h"

namespace cw {

static_assert(kColumnWidthKeyCount == kColumnCount, "the settings file keeps a width for every column of the list");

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

// One figure key and its figure, as written.
struct SettingsEntry {
  const SettingKey* key;
  int figure;
};

// The figure keys written on close and their figures, in the order written:
// TOP, LEFT, WIDTH, HIGHT, COLUMN0 to COLUMN11 (ORDER, the state's order,
// follows them). TOP and LEFT are the place itself, which means the same on
// every monitor; sizes and widths are divided by the scale of the monitor the
// window is on, so the file holds pixels at 96 DPI.
std::vector<SettingsEntry> SettingsEntriesFor(const WindowState& state);

// The place keys as read from the file (setting_access.h gives each within
// its key's bounds); a missing key, or a size beyond its bounds, has no value.
struct StoredPlace {
  std::optional<int> left;
  std::optional<int> top;
  std::optional<int> width;
  std::optional<int> height;
};

// The normal rectangle with its size at dpi: LEFT and TOP as they stand, WIDTH
// and HIGHT scaled from 96 DPI; what is missing taken from fallback, the
// place the window would have without the settings file, whose size is at
// fallbackDpi.
RECT NormalPlaceAt(const StoredPlace& stored, const RECT& fallback, int fallbackDpi, int dpi);

// The normal rectangle sized for the monitor that holds it (as it would be at
// 96 DPI): that monitor's DPI scales the size. Without monitors to go by, at
// fallbackDpi.
RECT NormalPlaceOnMonitors(const StoredPlace& stored, const RECT& fallback, int fallbackDpi,
                           const std::vector<MonitorArea>& monitors);

}  // namespace cw
