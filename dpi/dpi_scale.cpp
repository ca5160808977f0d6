#include "dpi/dpi_scale.h"

#include <windows.h>

namespace cw {

int ScaleToDpi(int value, int dpi) { return RescaleDpi(value, kBaseDpi, dpi); }

int RescaleDpi(int value, int fromDpi, int toDpi) {
  // Unscaled, every figure stays as it is: MulDiv would turn INT_MIN (a hand-edited file's) into -1.
  return fromDpi == toDpi ? value : MulDiv(value, toDpi, fromDpi);
}

}  // namespace cw
