#include "windowstate/state_text.h"

#include "dpi/dpi_scale.h"

namespace cw {

namespace {

// A figure the window has at dpi, as the file holds it (96 DPI).
int At96(int value, int dpi) { return RescaleDpi(value, dpi, kBaseDpi); }

}  // namespace

std::vector<SettingsEntry> SettingsEntriesFor(const WindowState& state) {
  const RECT& normal = state.normal;
  std::vector<SettingsEntry> entries = {
      {&kTopKey, normal.top},
      {&kLeftKey, normal.left},
      {&kWidthKey, At96(normal.right - normal.left, state.dpi)},
      {&kHeightKey, At96(normal.bottom - normal.top, state.dpi)},
  };
  for (int column = 0; column < kColumnCount; ++column) {
    entries.push_back({&kColumnWidthKeys[column], At96(state.widths[column], state.dpi)});
  }
  return entries;
}

RECT NormalPlaceAt(const StoredPlace& stored, const RECT& fallback, int fallbackDpi, int dpi) {
  // The figures are within their keys' bounds: the place cut to the farthest
  // figure, the sizes never beyond the largest side, so nothing below overflows.
  const auto size = [&](const std::optional<int>& figure, int otherwise) {
    return figure ? ScaleToDpi(*figure, dpi) : RescaleDpi(otherwise, fallbackDpi, dpi);
  };
  const int left = stored.left.value_or(fallback.left);
  const int top = stored.top.value_or(fallback.top);
  const int width = size(stored.width, fallback.right - fallback.left);
  const int height = size(stored.height, fallback.bottom - fallback.top);
  return RECT{left, top, left + width, top + height};
}

RECT NormalPlaceOnMonitors(const StoredPlace& stored, const RECT& fallback, int fallbackDpi,
                           const std::vector<MonitorArea>& monitors) {
  const MonitorArea* holding = MonitorHolding(NormalPlaceAt(stored, fallback, fallbackDpi, kBaseDpi), monitors);
  return NormalPlaceAt(stored, fallback, fallbackDpi, holding != nullptr ? holding->dpi : fallbackDpi);
}

}  // namespace cw
