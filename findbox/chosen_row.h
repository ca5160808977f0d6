#pragma once
// The contact the find box has chosen, drawn in the system's selection
// colours in a list whether or not the list has the focus: an unfocused list
// draws its selection in a grey that is hard to tell from the other rows,
// and the keyboard stays in the box's edit box while the operator types.
#include <windows.h>
#include <commctrl.h>

namespace cw {

// The answer to a list's NM_CUSTOMDRAW: chosenRow, while it is selected,
// takes COLOR_HIGHLIGHT and COLOR_HIGHLIGHTTEXT as they are at paint time (a
// High Contrast palette too); every other row is drawn as the list draws it.
// -1 chooses none.
LRESULT DrawChosenRow(NMLVCUSTOMDRAW& draw, int chosenRow);

}  // namespace cw
