#pragma once
// The texts a header click sorts by, kept when the search lists the rows, so
// that a sort never reads them back from the list (reading or stamping 5000
// rows costs far more than the sort itself). The window that holds the list
// owns one beside it: the search fills it, the update says which rows went,
// the sort reads it.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/list_view.h"
#include "qsllist/row_text.h"

namespace cw {

// One column's texts, indexed by row id (a row's user data), one after
// another in a single buffer.
class CColumnTexts {
 public:
  void Clear();
  // The text of the next row id.
  void Append(const char* text);
  const char* Text(LPARAM rowId) const { return bytes_.data() + start_[static_cast<std::size_t>(rowId)]; }
  std::size_t Rows() const { return start_.size(); }

 private:
  std::vector<char> bytes_;
  std::vector<std::uint32_t> start_;  // offset of each row id's text in bytes_
};

class CSortKeys {
 public:
  // Forgets every row: the list was emptied (a new search, another log).
  void Clear();
  // The search appended the row rowId (its user data: 0 for its first row,
  // one more for each after it) with text in the column. Only the columns
  // that sort keep their texts.
  void Keep(int rowId, int column, const char* text);
  // The row with this user data left the list; an id not listed is ignored.
  void Drop(LPARAM rowId);
  // Whether the column's kept texts are those of the list's rows: every row
  // it holds was kept and none was dropped. A row that came or went some
  // other way (unknown to the keys) shows as a difference in the row count.
  bool Covers(const CListView& list, int column) const;
  const CColumnTexts& Column(int column) const { return columns_[column]; }
  // Rows kept and not dropped since.
  int Rows() const { return rows_; }

 private:
  CColumnTexts columns_[kColumnCount];
  std::vector<bool> listed_;  // by row id: still in the list
  int rows_ = 0;
};

}  // namespace cw
