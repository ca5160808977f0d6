#include "findbox/chosen_row.h"

namespace cw {

LRESULT DrawChosenRow(NMLVCUSTOMDRAW& draw, int chosenRow) {
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return chosenRow < 0 ? CDRF_DODEFAULT : CDRF_NOTIFYITEMDRAW;
  if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT || static_cast<int>(draw.nmcd.dwItemSpec) != chosenRow ||
      (draw.nmcd.uItemState & CDIS_SELECTED) == 0) {
    return CDRF_DODEFAULT;
  }
  // A row the list takes for selected gets the list's own selection colours
  // (grey without the focus): as an unselected row it takes these.
  draw.nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED);
  draw.clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
  draw.clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  return CDRF_NEWFONT;
}

}  // namespace cw
