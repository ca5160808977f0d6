#include "qsllist/sort.h"

#include <cstdint>
#include <vector>

#include "qsllist/operations.h"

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

// One column's texts, indexed by row user data.
struct ColumnTexts {
  std::vector<char> bytes;
  std::vector<std::uint32_t> start;  // offset of row id's text in bytes

  void Clear() {
    bytes.clear();
    start.clear();
  }
  void Append(const char* text) {
    start.push_back(static_cast<std::uint32_t>(bytes.size()));
    for (const char* p = text;; ++p) {
      bytes.push_back(*p);
      if (*p == '\0') break;
    }
  }
  const char* Text(LPARAM row) const { return bytes.data() + start[static_cast<std::size_t>(row)]; }
  std::size_t Rows() const { return start.size(); }
};

// The texts the last search kept, and the list they belong to.
struct SortKeys {
  HWND list = nullptr;
  ColumnTexts columns[kColumnCount];
};
SortKeys g_keys;

bool IsSortable(int column) { return SortDirectionTable[column] != -1; }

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

// Whether the kept texts describe every row of the list: rows appended by the
// last search on it, some of them deleted since, in any order.
bool KeysCover(const CListView& list, int column) {
  return g_keys.list == list.Handle() &&
         static_cast<std::size_t>(list.GetItemCount()) <= g_keys.columns[column].Rows();
}

// Rows that did not come from a search: number them and read their texts once.
void TakeKeysFromList(CListView& list, int column) {
  list.SetRedraw(false);
  StampRowIndices(list);
  list.SetRedraw(true);
  ColumnTexts& texts = g_keys.columns[column];
  texts.Clear();
  char text[CListView::kMaxCellText];
  const int rows = list.GetItemCount();
  for (int row = 0; row < rows; ++row) {
    list.GetItemText(row, column, text, sizeof text);
    texts.Append(text);
  }
  g_keys.list = nullptr;  // borrowed for this sort only
}

}  // namespace

void StampRowIndices(CListView& list) {
  const int rows = list.GetItemCount();
  for (int row = 0; row < rows; ++row) list.SetItemData(row, row);
}

void ForgetSortKeys(const CListView& list) {
  g_keys.list = list.Handle();
  for (ColumnTexts& texts : g_keys.columns) texts.Clear();
}

void KeepSortKey(int rowId, int column, const char* text) {
  ColumnTexts& texts = g_keys.columns[column];
  if (!IsSortable(column) || texts.Rows() != static_cast<std::size_t>(rowId)) return;
  texts.Append(text);
}

int CALLBACK CompareRows(LPARAM a, LPARAM b, LPARAM column) {
  const ColumnTexts& texts = g_keys.columns[column];
  const char* ta = texts.Text(a);
  const char* tb = texts.Text(b);
  return SortDirectionTable[column] == 0 ? CompareBytes(ta, tb) : CompareBytes(tb, ta);
}

void OnColumnClick(CListView& list, int column) {
  if (column < 0 || column >= kColumnCount) return;
  const int direction = SortDirectionTable[column];
  if (direction == -1) return;
  if (!KeysCover(list, column)) TakeKeysFromList(list, column);
  list.SortItems(CompareRows, column);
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
