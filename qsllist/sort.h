#pragma once
// Column sorting of the unreceived list.
#include <windows.h>

#include "framework/list_view.h"
#include "qsllist/row_text.h"

namespace cw {

// Per column: -1 never sorts, 0 the next sort is ascending, 1 descending.
// Lives for the whole run; a new search keeps it.
extern int SortDirectionTable[kColumnCount];

// Sets every row's user data to its current index.
void StampRowIndices(CListView& list);

// The list's comparison: a and b are two rows' user data, column the clicked
// column. Valid while OnColumnClick's sort runs.
int CALLBACK CompareRows(LPARAM a, LPARAM b, LPARAM column);

// The search keeps the sortable columns' texts of the rows it appends, by the
// row's user data, so that a sort never has to read them back from the list
// (reading or stamping 5000 rows costs far more than the sort itself).
void ForgetSortKeys(const CListView& list);
void KeepSortKey(int rowId, int column, const char* text);

// The header shows which column the rows are sorted by: the arrow of the
// direction on that column, none on the others. ClearSortArrows takes every
// arrow away (a new search lists the rows in record order).
void ShowSortArrow(CListView& list, int sortedColumn, bool ascending);
void ClearSortArrows(CListView& list);
// The column whose header shows an arrow, or -1 when none does.
int SortedColumn(const CListView& list);

}  // namespace cw
