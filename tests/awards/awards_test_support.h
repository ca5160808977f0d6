#pragma once
// What the awards tests share: where the build put the real files, and the
// calls and countries of a real ADIF log.
#include <string>
#include <vector>

#include "awards/country_file.h"

namespace awardstest {

// The build's copy of the country file, and of the real log (which may be absent).
std::string CountryFileCopy();
std::string RealLogCopy();

// A small country file: Japan (JA JE JR 7K), Ogasawara (JD1), the United
// States (K W N) and Canada (VE).
const cw::awards::CCountryFile& SmallCountryFile();

struct NamedContact {
  std::string call;
  std::string country;
};
// CALL and COUNTRY of each record of ADIF text (tags in any case).
std::vector<NamedContact> ReadNamedContacts(const std::string& adif);

}  // namespace awardstest
