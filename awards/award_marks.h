#pragma once
// Which receipt marks count as a confirmation: the AWARDMARKS setting.
#include <string>

namespace cw::awards {

class CAwardMarks {
 public:
  // setting: the key's text; empty, every set mark counts.
  explicit CAwardMarks(const std::string& setting);
  // A space or NUL (no mark) never counts.
  bool Counts(unsigned char mark) const;
  // Whether the setting names no mark: every set mark counts.
  bool CountsEveryMark() const { return marks_.empty(); }

 private:
  std::string marks_;
};

}  // namespace cw::awards
