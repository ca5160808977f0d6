#pragma once
// Setting the sort's next directions (cw::SortDirectionTable) for a while.
// The table lives for the whole process, and a program may run many cases (or
// bench runs) in it: whatever sets the table puts back what it found. Header
// only, so the bench uses it without the test support library.
#include <algorithm>
#include <array>
#include <iterator>

#include "qsllist/row_text.h"
#include "qsllist/sort.h"

namespace cwtest {

using SortDirections = std::array<int, cw::kColumnCount>;

class SortDirectionsScope {
 public:
  // Keeps the table as it stands, to put back at the end.
  SortDirectionsScope() : saved_(Current()) {}
  // The same, and sets the table to directions meanwhile.
  explicit SortDirectionsScope(const SortDirections& directions) : SortDirectionsScope() { Set(directions); }
  ~SortDirectionsScope() { Set(saved_); }
  SortDirectionsScope(const SortDirectionsScope&) = delete;
  SortDirectionsScope& operator=(const SortDirectionsScope&) = delete;

  static SortDirections Current() {
    SortDirections directions{};
    std::copy(std::begin(cw::SortDirectionTable), std::end(cw::SortDirectionTable), directions.begin());
    return directions;
  }
  static void Set(const SortDirections& directions) {
    std::copy(directions.begin(), directions.end(), std::begin(cw::SortDirectionTable));
  }

 private:
  const SortDirections saved_;
};

// The table as the program starts with it: taken while the process starts,
// before any click.
inline const SortDirections kStartSortDirections = SortDirectionsScope::Current();

}  // namespace cwtest
