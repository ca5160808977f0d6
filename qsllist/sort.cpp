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

// The clicked column's texts, taken once before the sort and indexed by the
// stamped user data, so a comparison never has to ask the list.
struct SortSnapshot {
  std::vector<char> bytes;
  std::vector<std::uint32_t> start;  // offset of row i's text in bytes

  const char* Text(LPARAM row) const { return bytes.data() + start[static_cast<std::size_t>(row)]; }
};
SortSnapshot g_snapshot;

void TakeSnapshot(const CListView& list, int column) {
  const int rows = list.GetItemCount();
  g_snapshot.bytes.clear();
  g_snapshot.start.assign(static_cast<std::size_t>(rows), 0);
  char text[CListView::kMaxCellText];
  for (int row = 0; row < rows; ++row) {
    const int length = list.GetItemText(row, column, text, sizeof text);
    g_snapshot.start[static_cast<std::size_t>(row)] = static_cast<std::uint32_t>(g_snapshot.bytes.size());
    g_snapshot.bytes.insert(g_snapshot.bytes.end(), text, text + length + 1);
  }
}

}  // namespace

void StampRowIndices(CListView& list) {
  const int rows = list.GetItemCount();
  for (int row = 0; row < rows; ++row) list.SetItemData(row, row);
}

int CALLBACK CompareRows(LPARAM a, LPARAM b, LPARAM column) {
  const char* ta = g_snapshot.Text(a);
  const char* tb = g_snapshot.Text(b);
  return SortDirectionTable[column] == 0 ? CompareBytes(ta, tb) : CompareBytes(tb, ta);
}

void OnColumnClick(CListView& list, int column) {
  if (column < 0 || column >= kColumnCount) return;
  const int direction = SortDirectionTable[column];
  if (direction == -1) return;
  StampRowIndices(list);
  TakeSnapshot(list, column);
  list.SortItems(CompareRows, column);
  g_snapshot = SortSnapshot();  // release the texts
  SortDirectionTable[column] = direction == 0 ? 1 : 0;
}

}  // namespace cw
