/*
 * Puts the first and last record numbers into one of two texts, without looking at known, which
 * the caller must check.
 */
#include "confirm/searched_range.h"

#include "framework/format_text.h"
#include "res/messages.h"

namespace cw::confirm {

std::string NotInSearchedText(const SearchedRange& range) {
  return FormatText(range.wholeLog ? msg::kNotInRecordsReadPattern : msg::kNotInRangeSearchedPattern, range.first,
                    range.last);
}

}  // namespace cw::confirm
