#pragma once
// Pixels on a scaled screen. Every figure this program gives in pixels (a
// column width, the list's place below the controls) is meant for 96 DPI,
// the scale of 100%, and is scaled to the window's DPI where it is used.

namespace cw {

// The DPI that pixel figures are given for.
constexpr int kBaseDpi = 96;

// value pixels at 96 DPI, in pixels at dpi (rounded as MulDiv does; exact at 96).
int ScaleToDpi(int value, int dpi);

// value pixels at fromDpi, in pixels at toDpi: a width the window holds now,
// when it moves to a screen of another scale.
int RescaleDpi(int value, int fromDpi, int toDpi);

}  // namespace cw
