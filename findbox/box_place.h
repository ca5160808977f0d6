#pragma once
// Where the find box stands so that it never hides the row it found: apart
// from any window, as plain rectangles in screen pixels.
#include <windows.h>

namespace cw {

// The place for a box at box, given the found row's rectangle and the work
// area of the screen: box itself when it does not cover the row; else the
// same size just below the row, or just above it when below would leave the
// work area, or on the side with more room when neither fits whole; always
// moved within the work area's left and right edges. gap keeps the box off
// the row's edge.
RECT PlaceBoxClearOf(const RECT& box, const RECT& row, const RECT& work, int gap);

}  // namespace cw
