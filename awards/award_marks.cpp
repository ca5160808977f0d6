#include "awards/award_marks.h"

namespace cw::awards {

CAwardMarks::CAwardMarks(const std::string& setting) {
  // Spaces in the setting are no marks (a space is no receipt).
  for (char c : setting) {
    if (c != ' ' && c != '\0') marks_ += c;
  }
}

bool CAwardMarks::Counts(unsigned char mark) const {
  if (mark == ' ' || mark == '\0') return false;
  return marks_.empty() || marks_.find(static_cast<char>(mark)) != std::string::npos;
}

}  // namespace cw::awards
