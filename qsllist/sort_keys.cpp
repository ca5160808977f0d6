/*
 * Holds each sorting column's texts by row id and counts the rows still listed, so a mismatch with
 * the list shows.
 */
#include "qsllist/sort_keys.h"

#include "qsllist/sort.h"

namespace cw {

void CColumnTexts::Clear() {
  bytes_.clear();
  start_.clear();
}

void CColumnTexts::Append(const char* text) {
  // Taken before the bytes go in: "AB" then "C" start at 0 and 3.
  start_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  for (const char* p = text;; ++p) {
    bytes_.push_back(*p);
    if (*p == '\0') break;
  }
}

void CSortKeys::Clear() {
  for (CColumnTexts& texts : columns_) texts.Clear();
  listed_.clear();
  rows_ = 0;
}

void CSortKeys::Keep(int rowId, int column, const char* text) {
  if (rowId < 0) return;
  const std::size_t id = static_cast<std::size_t>(rowId);
  if (id == listed_.size()) {  // the row's first text: the row itself is new
    listed_.push_back(true);
    ++rows_;
  }
  CColumnTexts& texts = columns_[column];
  // A repeated id or one after a gap adds nothing, keeping positions equal to ids.
  if (ColumnSorts(column) && texts.Rows() == id) texts.Append(text);
}

void CSortKeys::Drop(LPARAM rowId) {
  if (rowId < 0 || static_cast<std::size_t>(rowId) >= listed_.size()) return;
  const std::size_t id = static_cast<std::size_t>(rowId);
  if (!listed_[id]) return;
  // The texts stay, as removing them would shift later ids; Covers therefore counts dropped ids
  // too.
  listed_[id] = false;
  --rows_;
}

bool CSortKeys::Covers(const CListView& list, int column) const {
  return columns_[column].Rows() == listed_.size() && list.GetItemCount() == rows_;
}

}  // namespace cw
