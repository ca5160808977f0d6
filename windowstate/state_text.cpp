#include "windowstate/state_text.h"

#include <algorithm>
#include <cctype>

#include "dpi/dpi_scale.h"
#include "framework/decimal_text.h"
#include "windowstate/state_keys.h"

namespace cw {

namespace {

constexpr char kOrderSeparator = ',';
// No desktop is this many pixels across: a figure beyond it (a damaged file's)
// is cut to it, so that no sum or scaling below can overflow.
constexpr int kFarthestFigure = 100000;
// No window is this many pixels wide or high at 96 DPI: three large monitors
// side by side stay well within it. A larger size is a damaged file's, and
// such a window could not even be made on some systems (X11 under Wine
// takes no side beyond 32767 pixels, which this stays under at 200%).
constexpr int kLargestSide = 16000;

// A figure the window has at dpi, as the file holds it (96 DPI).
std::string At96(int value, int dpi) { return std::to_string(RescaleDpi(value, dpi, kBaseDpi)); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<SettingsEntry> SettingsEntriesFor(const WindowState& state) {
  const RECT& normal = state.normal;
  std::vector<SettingsEntry> entries = {
      {kTopKey, std::to_string(normal.top)},
      {kLeftKey, std::to_string(normal.left)},
      {kWidthKey, At96(normal.right - normal.left, state.dpi)},
      {kHeightKey, At96(normal.bottom - normal.top, state.dpi)},
  };
  for (int column = 0; column < kColumnCount; ++column) {
    entries.push_back({ColumnWidthKey(column), At96(state.widths[column], state.dpi)});
  }
  entries.push_back({kColumnOrderKey, ColumnOrderText(state.order)});
  return entries;
}

std::string ColumnOrderText(const int (&order)[kColumnCount]) {
  std::string text;
  for (int position = 0; position < kColumnCount; ++position) {
    if (position > 0) text += kOrderSeparator;
    text += std::to_string(order[position]);
  }
  return text;
}

bool ParseColumnOrder(const char* text, int (&order)[kColumnCount]) {
  if (text == nullptr) return false;
  int parsed[kColumnCount] = {};
  bool seen[kColumnCount] = {};
  const char* p = text;
  for (int position = 0; position < kColumnCount; ++position) {
    if (position > 0) {
      if (*p != kOrderSeparator) return false;
      ++p;
    }
    while (IsBlank(*p)) ++p;
    // Two digits at most: no column index is longer, and no number can overflow.
    int value = 0;
    int digits = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)) && digits <= 2) {
      value = value * 10 + (*p++ - '0');
      ++digits;
    }
    if (digits == 0 || digits > 2 || value >= kColumnCount || seen[value]) return false;
    seen[value] = true;
    parsed[position] = value;
    while (IsBlank(*p)) ++p;
  }
  if (*p != '\0') return false;
  for (int position = 0; position < kColumnCount; ++position) order[position] = parsed[position];
  return true;
}

std::optional<int> StoredFigure(const char* text) {
  if (text == nullptr || text[0] == '\0') return std::nullopt;
  return ParseLeadingInt(text);
}

RECT NormalPlaceAt(const StoredPlace& stored, const RECT& fallback, int fallbackDpi, int dpi) {
  const auto place = [](const std::optional<int>& figure, int otherwise) {
    return figure ? std::clamp(*figure, -kFarthestFigure, kFarthestFigure) : otherwise;
  };
  // A size of nothing (or less), or larger than any window, is no size: such a key counts as missing.
  const auto size = [&](const std::optional<int>& figure, int otherwise) {
    return figure && *figure > 0 && *figure <= kLargestSide ? ScaleToDpi(*figure, dpi)
                                                            : RescaleDpi(otherwise, fallbackDpi, dpi);
  };
  const int left = place(stored.left, fallback.left);
  const int top = place(stored.top, fallback.top);
  const int width = size(stored.width, fallback.right - fallback.left);
  const int height = size(stored.height, fallback.bottom - fallback.top);
  return RECT{left, top, left + width, top + height};
}

RECT NormalPlaceOnMonitors(const StoredPlace& stored, const RECT& fallback, int fallbackDpi,
                           const std::vector<MonitorArea>& monitors) {
  const MonitorArea* holding = MonitorHolding(NormalPlaceAt(stored, fallback, fallbackDpi, kBaseDpi), monitors);
  return NormalPlaceAt(stored, fallback, fallbackDpi, holding != nullptr ? holding->dpi : fallbackDpi);
}

int ColumnWidthAt(int stored, int defaultWidth, int dpi) {
  return ScaleToDpi(stored < 0 || stored > kWidestColumn ? defaultWidth : stored, dpi);
}

}  // namespace cw
