#pragma once
// What the awards tests share: where the build put the real files, and the
// calls and countries of a real ADIF log.
#include <string>
#include <vector>

namespace awardstest {

// The build's copy of the country file, and of the real log (which may be absent).
std::string CountryFileCopy();
std::string RealLogCopy();

struct NamedContact {
  std::string call;
  std::string country;
};
// CALL and COUNTRY of each record of ADIF text (tags in any case).
std::vector<NamedContact> ReadNamedContacts(const std::string& adif);

}  // namespace awardstest
