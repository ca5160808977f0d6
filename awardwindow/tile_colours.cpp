/*
 * Picks a fill, text colour, hatch and frame for a tile's state and paints the tile with GDI.
 * DrawTile asks HighContrastOn at every draw, hands the answer to PaintOf and lays the result down
 * in a fixed order: fill, hatch, frame, label. Nothing is kept between draws, so a switch of High
 * Contrast takes effect the next time a tile is drawn.
 */
#include "awardwindow/tile_colours.h"

namespace cw::awardwindow {
namespace {

// The program's colours: green for a confirmed prefecture, amber for one a
// ticked row would confirm, pale blue for worked, pale grey for not worked.
constexpr COLORREF kConfirmedFill = RGB(46, 139, 87);
constexpr COLORREF kConfirmedText = RGB(255, 255, 255);
constexpr COLORREF kTickedFill = RGB(255, 196, 64);
constexpr COLORREF kWorkedFill = RGB(176, 206, 240);
constexpr COLORREF kNotWorkedFill = RGB(236, 236, 236);
constexpr COLORREF kDarkText = RGB(0, 0, 0);
constexpr COLORREF kFaintText = RGB(110, 110, 110);

}  // namespace

TilePaint PaintOf(TileState state, bool highContrast) {
  if (highContrast) {
    switch (state) {
      case TileState::kConfirmed:
        return {GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT), kNoHatch, true};
      case TileState::kTicked:
        return {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_HIGHLIGHT), HS_BDIAGONAL, true};
      case TileState::kWorked:
        return {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT), kNoHatch, true};
      case TileState::kNotWorked:
        // Leaves the switch for the return below it, which also serves a value outside the enum.
        // Without a frame, it differs from the other three in more than colour.
        break;
    }
    return {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_GRAYTEXT), kNoHatch, false};
  }
  switch (state) {
    case TileState::kConfirmed:
      return {kConfirmedFill, kConfirmedText, kNoHatch, false};
    case TileState::kTicked:
      return {kTickedFill, kDarkText, kNoHatch, false};
    case TileState::kWorked:
      return {kWorkedFill, kDarkText, kNoHatch, false};
    case TileState::kNotWorked:
      break;
  }
  return {kNotWorkedFill, kFaintText, kNoHatch, false};
}

bool HighContrastOn() {
  HIGHCONTRASTA contrast{};
  // The call fails unless cbSize is set beforehand, and a failed call counts as High Contrast off.
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

void DrawTile(const DRAWITEMSTRUCT& item, TileState state, const std::string& label) {
  const bool highContrast = HighContrastOn();
  const TilePaint paint = PaintOf(state, highContrast);
  HDC dc = item.hDC;
  RECT rect = item.rcItem;
  HBRUSH fill = CreateSolidBrush(paint.fill);
  FillRect(dc, &rect, fill);
  DeleteObject(fill);
  // HS_HORIZONTAL is 0, so zero cannot stand for no hatch.
  if (paint.hatch != kNoHatch) {
    HBRUSH hatch = CreateHatchBrush(paint.hatch, paint.text);
    // In OPAQUE mode the gaps between the hatch lines would be painted in the background colour;
    // TRANSPARENT keeps the fill there.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    FillRect(dc, &rect, hatch);
    SetBkMode(dc, oldMode);
    DeleteObject(hatch);
  }
  if (paint.framed) {
    HBRUSH frame = CreateSolidBrush(paint.text);
    FrameRect(dc, &rect, frame);
    DeleteObject(frame);
  }
  HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(item.hwndItem, WM_GETFONT, 0, 0)));
  // The label stands on the fill itself, also over a pattern, so that it reads.
  SetBkColor(dc, paint.fill);
  SetBkMode(dc, paint.hatch != kNoHatch ? OPAQUE : TRANSPARENT);
  // A ticked tile under High Contrast has its hatch and frame in COLOR_HIGHLIGHT, but its label in
  // COLOR_WINDOWTEXT.
  SetTextColor(dc, highContrast && paint.hatch != kNoHatch ? GetSysColor(COLOR_WINDOWTEXT) : paint.text);
  DrawTextA(dc, label.c_str(), static_cast<int>(label.size()), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The device context is the sender's, so its own font goes back in.
  SelectObject(dc, oldFont);
}

}  // namespace cw::awardwindow
