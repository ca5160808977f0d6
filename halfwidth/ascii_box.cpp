/*
 * Associates a null input context with the box; a null box is skipped.
 */
#include "halfwidth/ascii_box.h"

#include <imm.h>

namespace cw {

void KeepImeOut(HWND box) {
  if (box != nullptr) ImmAssociateContext(box, nullptr);
}

}  // namespace cw
