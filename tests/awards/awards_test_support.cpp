/*
 * Supplies the awards tests with their input: paths under the test build's folder, a small country
 * file, and the call and country pairs of an ADIF text. The small file is parsed from literal text
 * on first use and then shared by reference, so tests can only read it. The ADIF reader walks the
 * text tag by tag and closes a record at each <eor>.
 */
#include "awards_test_support.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "test_support.h"

namespace awardstest {

std::string CountryFileCopy() { return cwtest::BinPath("tests\\data\\cty.csv"); }
std::string RealLogCopy() { return cwtest::BinPath("tests\\data\\awards-real-log.adi"); }

const cw::awards::CCountryFile& SmallCountryFile() {
  static const cw::awards::CCountryFile file = [] {
    cw::awards::CCountryFile countries;
    const std::string text =
        "JA,Japan,339,AS,25,45,36.40,-138.38,-9.0,JA JE JR 7K;\n"
        "JD/o,Ogasawara,192,AS,27,45,27.05,-142.20,-9.0,JD1;\n"
        "K,United States,291,NA,5,8,37.60,91.87,5.0,K W N;\n"
        "VE,Canada,1,NA,5,9,44.35,78.75,5.0,VE;\n";
    countries.Parse(text.data(), text.size());
    return countries;
  }();
  return file;
}

std::vector<NamedContact> ReadNamedContacts(const std::string& adif) {
  // Tags are matched in this lower-case copy and values cut from the original. Both have the same
  // length, so a position in one holds in the other.
  std::string folded = adif;
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::vector<NamedContact> contacts;
  NamedContact contact;
  for (std::size_t at = folded.find('<'); at != std::string::npos; at = folded.find('<', at + 1)) {
    const std::size_t close = folded.find('>', at);
    if (close == std::string::npos) break;
    const std::string tag = folded.substr(at + 1, close - at - 1);
    if (tag == "eor") {
      contacts.push_back(contact);
      // Starts afresh, so that a record lacking a field does not inherit the one before it.
      contact = NamedContact();
      continue;
    }
    const std::size_t colon = tag.find(':');
    if (colon == std::string::npos) continue;
    const std::size_t length = std::strtoul(tag.c_str() + colon + 1, nullptr, 10);
    const std::string name = tag.substr(0, colon);
    const std::string value = adif.substr(close + 1, length);
    if (name == "call") contact.call = value;
    if (name == "country") contact.country = value;
    // Skips the value, so a '<' inside it is not taken for a tag. In "<call:4>W1AW" close is 7, at
    // becomes 11, and the search resumes at 12.
    at = close + length;
  }
  return contacts;
}

}  // namespace awardstest
