// The list made again after undo, with the ticks the update had taken off.
#include <algorithm>
#include <string>
#include <vector>

#include "qsllist/operations.h"

namespace cw {

void ListAgainTicked(CQslListHost& host, const OrivelFolder& folder, std::optional<int> listedFrom,
                     const std::vector<int>& records) {
  if (listedFrom) host.SetStartText(std::to_string(*listedFrom));
  OnSearch(host, folder);
  std::vector<int> sorted(records);
  std::sort(sorted.begin(), sorted.end());
  CListView& list = host.List();
  const int rows = list.GetItemCount();
  for (int row = 0; row < rows; ++row) {
    if (std::binary_search(sorted.begin(), sorted.end(), RowRecordNumber(list, row))) list.SetCheck(row, true);
  }
}

}  // namespace cw
