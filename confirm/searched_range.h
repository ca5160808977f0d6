#pragma once
// The records a search read, and what is said of a call or a contact they do
// not hold: the find box's status line and the confirmation report say it
// alike.
#include <string>

namespace cw::confirm {

// The records the list was searched from, to say what "not in the log" covers.
struct SearchedRange {
  bool known = false;
  int first = 0;
  int last = 0;
  bool wholeLog = false;  // from record 1 to the log's end, no row cap
};

// "ログにありません（No %d～%d を検索）" when the records read were the whole
// log, else "検索した範囲にありません（No %d～%d を検索）".
std::string NotInSearchedText(const SearchedRange& range);

}  // namespace cw::confirm
