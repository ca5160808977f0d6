#pragma once
// What one contact counts for: its DXCC entity by the call and, for a contact
// with Japan, its prefecture, city or county by the log's Code field.
#include <string>

#include "awards/country_file.h"

namespace cw::awards {

inline constexpr int kJapanEntity = 339;
inline constexpr int kPrefectureCount = 47;

// 0 = none. prefecture 1 to 47 (JARL's numbering), city the 4-digit JCC
// number (0101 -> 101), county the 5-digit JCG number.
struct AwardKeys {
  int dxcc = kNoEntity;
  int prefecture = 0;
  int city = 0;
  int county = 0;
};

// code: the Code field's text as the list shows it.
AwardKeys KeysOf(const CCountryFile& countries, const char* call, const char* code);

// "東京都" for 10; "" outside 1 to kPrefectureCount.
const char* PrefectureName(int prefecture);

// "0101" for 101: four digits, zero-padded.
std::string CityLabel(int city);
// "01001" for 1001: five digits, zero-padded.
std::string CountyLabel(int county);

}  // namespace cw::awards
