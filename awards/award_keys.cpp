/*
 * Turns a contact's call and Code text into the numbers the awards count by, and such numbers back
 * into display text. The entity comes from the country file, and the Code is read only when that
 * entity is Japan. The count of its digits then decides between city and county. A Code that fails
 * a check leaves just the entity set, because the checks come before the other keys are assigned.
 */
#include "awards/award_keys.h"

#include <cstdio>
#include <cstring>

namespace cw::awards {
namespace {

// JARL's numbering of the prefectures, 01 to 47.
constexpr const char* kPrefectureNames[kPrefectureCount] = {
    "北海道", "青森県", "岩手県", "秋田県", "山形県", "宮城県", "福島県", "新潟県",
    "長野県", "東京都", "神奈川県", "千葉県", "埼玉県", "茨城県", "栃木県", "群馬県",
    "山梨県", "静岡県", "岐阜県", "愛知県", "三重県", "京都府", "滋賀県", "奈良県",
    "大阪府", "和歌山県", "兵庫県", "富山県", "福井県", "石川県", "岡山県", "島根県",
    "山口県", "鳥取県", "広島県", "香川県", "徳島県", "愛媛県", "高知県", "福岡県",
    "佐賀県", "長崎県", "熊本県", "大分県", "宮崎県", "鹿児島県", "沖縄県",
};

// A code's digits: a city four, a ward six (its city the first four), a
// county five; the prefecture the first two.
constexpr std::size_t kCityDigits = 4;
constexpr std::size_t kCountyDigits = 5;
constexpr std::size_t kWardDigits = 6;
constexpr std::size_t kPrefectureDigits = 2;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Does no checking: the caller must already have counted at least this many digits.
int NumberOf(const char* digits, std::size_t count) {
  int number = 0;
  for (std::size_t i = 0; i < count; ++i) number = number * 10 + (digits[i] - '0');
  return number;
}

std::string Padded(int number, int width) {
  if (number <= 0) return std::string();
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, number);
  return text;
}

}  // namespace

AwardKeys KeysOf(const CCountryFile& countries, const char* call, const char* code) {
  AwardKeys keys;
  keys.dxcc = countries.EntityOf(call);
  if (keys.dxcc != kJapanEntity || !code) return keys;

  // The code as it stands, spaces around it aside: digits, and at most one
  // letter after them.
  const char* begin = code;
  while (*begin == ' ') ++begin;
  std::size_t length = std::strlen(begin);
  while (length > 0 && begin[length - 1] == ' ') --length;
  std::size_t digits = 0;
  while (digits < length && IsDigit(begin[digits])) ++digits;
  const std::size_t rest = length - digits;
  // Whatever follows the leading digits counts as rest, inner spaces included: "1001A" has a rest
  // of 1 and passes, "10-01" has a rest of 3 and is refused.
  if (rest > 1 || (rest == 1 && !IsLetter(begin[digits]))) return keys;
  if (digits < kCityDigits || digits > kWardDigits) return keys;

  const int prefecture = NumberOf(begin, kPrefectureDigits);
  if (prefecture < 1 || prefecture > kPrefectureCount) return keys;
  keys.prefecture = prefecture;
  if (digits == kCountyDigits) {
    keys.county = NumberOf(begin, kCountyDigits);
  } else {
    // Four digits or six: a ward's last two are dropped, so "010103" gives 101, the same city as
    // "0101".
    keys.city = NumberOf(begin, kCityDigits);
  }
  return keys;
}

const char* PrefectureName(int prefecture) {
  if (prefecture < 1 || prefecture > kPrefectureCount) return "";
  return kPrefectureNames[prefecture - 1];
}

std::string CityLabel(int city) { return Padded(city, static_cast<int>(kCityDigits)); }
std::string CountyLabel(int county) { return Padded(county, static_cast<int>(kCountyDigits)); }

}  // namespace cw::awards
