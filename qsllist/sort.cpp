#include "qsllist/sort.h"

#include "qsllist/operations.h"
#include "qsllist/sort_keys.h"

namespace cw {

int SortDirectionTable[kColumnCount] = {
    1,   // No: first click descending
    -1, -1, -1, -1, -1, -1,
    0,   // Freq
    0,   // Mode
    0,   // Code
    -1, -1,
};

namespace {

// One sort: the texts of the clicked column by row user data, and the direction.
struct RowOrder {
  const CColumnTexts* texts;
  bool ascending;
};

// The list's comparison: a and b are two rows' user data, order the RowOrder
// of the sort that runs.
int CALLBACK CompareRows(LPARAM a, LPARAM b, LPARAM order) {
  const RowOrder& rowOrder = *reinterpret_cast<const RowOrder*>(order);
  const char* ta = rowOrder.texts->Text(a);
  const char* tb = rowOrder.texts->Text(b);
  return rowOrder.ascending ? CompareBytes(ta, tb) : CompareBytes(tb, ta);
}

// The header's arrows: HDF_SORTUP on sortedColumn when arrow says so, and on
// no other column; arrow 0 clears them all.
void SetHeaderArrows(CListView& list, int sortedColumn, int arrow) {
  HWND header = ListView_GetHeader(list.Handle());
  if (header == nullptr) return;
  const int items = Header_GetItemCount(header);
  for (int column = 0; column < items; ++column) {
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    if (!Header_GetItem(header, column, &item)) continue;
    const int format = (item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN)) | (column == sortedColumn ? arrow : 0);
    if (format == item.fmt) continue;
    item.fmt = format;
    Header_SetItem(header, column, &item);
  }
}

// Rows the keys do not describe (or no keys at all): number them and read
// the column's texts once, for this sort.
void TakeColumnFromList(CListView& list, int column, CColumnTexts& texts) {
  list.SetRedraw(false);
  StampRowIndices(list);
  list.SetRedraw(true);
  char text[CListView::kMaxCellText];
  const int rows = list.GetItemCount();
  for (int row = 0; row < rows; ++row) {
    list.GetItemText(row, column, text, sizeof text);
    texts.Append(text);
  }
}

}  // namespace

void StampRowIndices(CListView& list) {
  const int rows = list.GetItemCount();
  for (int row = 0; row < rows; ++row) list.SetItemData(row, row);
}

void OnColumnClick(CQslListHost& host, int column) {
  if (column < 0 || column >= kColumnCount || !ColumnSorts(column)) return;
  const int direction = SortDirectionTable[column];
  CListView& list = host.List();
  CSortKeys* keys = host.SortKeys();
  CColumnTexts readBack;
  const CColumnTexts* texts = &readBack;
  if (keys != nullptr && keys->Covers(list, column)) {
    texts = &keys->Column(column);
  } else {
    // The rows are renumbered now: the kept texts would no longer name them.
    if (keys != nullptr) keys->Clear();
    TakeColumnFromList(list, column, readBack);
  }
  const RowOrder order{texts, direction == 0};
  list.SortItems(CompareRows, reinterpret_cast<LPARAM>(&order));
  ShowSortArrow(list, column, direction == 0);
  SortDirectionTable[column] = direction == 0 ? 1 : 0;
}

void ShowSortArrow(CListView& list, int sortedColumn, bool ascending) {
  SetHeaderArrows(list, sortedColumn, ascending ? HDF_SORTUP : HDF_SORTDOWN);
}

void ClearSortArrows(CListView& list) { SetHeaderArrows(list, -1, 0); }

int SortedColumn(const CListView& list) {
  HWND header = ListView_GetHeader(list.Handle());
  if (header == nullptr) return -1;
  const int items = Header_GetItemCount(header);
  for (int column = 0; column < items; ++column) {
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    if (Header_GetItem(header, column, &item) && (item.fmt & (HDF_SORTUP | HDF_SORTDOWN))) return column;
  }
  return -1;
}

}  // namespace cw
