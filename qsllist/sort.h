#pragma once
// Column sorting of the unreceived list.
#include <windows.h>

#include "framework/list_view.h"
#include "qsllist/row_text.h"

namespace cw {

// Per column: -1 never sorts, 0 the next sort is ascending, 1 descending.
// Lives for the whole run; a new search keeps it.
extern int SortDirectionTable[kColumnCount];

// Whether a click on the column (a valid index) sorts the rows.
inline bool ColumnSorts(int column) { return SortDirectionTable[column] != -1; }

// Sets every row's user data to its current index.
void StampRowIndices(CListView& list);

// The header shows which column the rows are sorted by: the arrow of the
// direction on that column, none on the others. ClearSortArrows takes every
// arrow away (a new search lists the rows in record order).
void ShowSortArrow(CListView& list, int sortedColumn, bool ascending);
void ClearSortArrows(CListView& list);
// The column whose header shows an arrow, or -1 when none does.
int SortedColumn(const CListView& list);

}  // namespace cw
