#pragma once
// Boxes that take ASCII only (a record number, a receipt mark, a call sign):
// the IME stays out of them, so typing there is half-width whatever its state.
#include <windows.h>

namespace cw {

// Takes the box's input context away; the IME then never composes in it.
void KeepImeOut(HWND box);

}  // namespace cw
