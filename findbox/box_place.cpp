#include "findbox/box_place.h"

#include <algorithm>

namespace cw {

RECT PlaceBoxClearOf(const RECT& box, const RECT& row, const RECT& work, int gap) {
  RECT overlap{};
  if (!IntersectRect(&overlap, &box, &row)) return box;
  const LONG width = box.right - box.left;
  const LONG height = box.bottom - box.top;
  const LONG below = row.bottom + gap;
  const LONG above = row.top - gap - height;
  LONG top = below;
  if (below + height > work.bottom) {
    if (above >= work.top) {
      top = above;
    } else {
      // Neither side holds the whole box: the side with more room, kept on the screen.
      top = work.bottom - row.bottom >= row.top - work.top ? std::min(below, work.bottom - height) : work.top;
    }
  }
  const LONG left = std::max(work.left, std::min(box.left, work.right - width));
  return RECT{left, top, left + width, top + height};
}

}  // namespace cw
