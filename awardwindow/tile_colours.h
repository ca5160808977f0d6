#pragma once
// How a tile of the map is drawn for its state: four colours that tell the
// states apart, or, under High Contrast, the system's own colours with a
// pattern and a frame, so that no state rests on a colour alone.
#include <windows.h>

#include <string>

#include "awardwindow/award_view.h"

namespace cw::awardwindow {

struct TilePaint {
  COLORREF fill;
  COLORREF text;
  int hatch;          // HS_* over the fill in the text's colour, or kNoHatch
  bool framed;        // a frame in the text's colour
};
inline constexpr int kNoHatch = -1;

// The paint of a state, in the program's colours or the system's High Contrast ones.
TilePaint PaintOf(TileState state, bool highContrast);

// Whether the system runs High Contrast now.
bool HighContrastOn();

// An owner-drawn tile (or legend entry): filled for its state, its label in the middle.
void DrawTile(const DRAWITEMSTRUCT& item, TileState state, const std::string& label);

}  // namespace cw::awardwindow
