// What a contact counts for by its call and the Code field's text.
#include <gtest/gtest.h>

#include <string>

#include "awards/award_keys.h"
#include "awards_test_support.h"

namespace {

using cw::awards::AwardKeys;
using cw::awards::CCountryFile;
using cw::awards::KeysOf;

constexpr int kJapan = cw::awards::kJapanEntity;
constexpr int kOgasawara = 192, kUnitedStates = 291;

struct CodeCase {
  const char* call;
  const char* code;
  AwardKeys keys;  // dxcc, prefecture, city, county
};

TEST(AwardKeys, CodeKinds) {
  const CodeCase cases[] = {
      // A city: four digits, the prefecture its first two.
      {"JA1ABC", "1001", {kJapan, 10, 1001, 0}},
      {"JA8ABC", "0101", {kJapan, 1, 101, 0}},
      {"JR6ABC", "4701", {kJapan, 47, 4701, 0}},
      {"JA1ABC", "1001A", {kJapan, 10, 1001, 0}},
      // A ward counts for its city.
      {"JA1ABC", "100105", {kJapan, 10, 1001, 0}},
      {"JA3ABC", "250108B", {kJapan, 25, 2501, 0}},
      // A county: five digits, with or without a letter.
      {"JA1ABC", "10001", {kJapan, 10, 0, 10001}},
      {"JA1ABC", "10001a", {kJapan, 10, 0, 10001}},
      {"JA8ABC", "01001", {kJapan, 1, 0, 1001}},
      // The code as the list shows it, spaces around it aside.
      {"JA1ABC", " 1001 ", {kJapan, 10, 1001, 0}},
      // Numbers of no prefecture count for nothing.
      {"JA1ABC", "0001", {kJapan, 0, 0, 0}},
      {"JA1ABC", "4801", {kJapan, 0, 0, 0}},
      {"JA1ABC", "99001", {kJapan, 0, 0, 0}},
      // Not a code of the form.
      {"JA1ABC", "", {kJapan, 0, 0, 0}},
      {"JA1ABC", "101", {kJapan, 0, 0, 0}},
      {"JA1ABC", "1001234", {kJapan, 0, 0, 0}},
      {"JA1ABC", "1001AB", {kJapan, 0, 0, 0}},
      {"JA1ABC", "10-01", {kJapan, 0, 0, 0}},
      {"JA1ABC", "A1001", {kJapan, 0, 0, 0}},
      {"JA1ABC", "1001 A", {kJapan, 0, 0, 0}},
      {"JA1ABC", "1001?", {kJapan, 0, 0, 0}},
      {"JA1ABC", "\x82\x50\x82\x4F\x82\x4F\x82\x50", {kJapan, 0, 0, 0}},  // full-width 1001
      // Only a contact with Japan counts for a prefecture.
      {"W1AW", "1001", {kUnitedStates, 0, 0, 0}},
      {"JD1ABC", "1001", {kOgasawara, 0, 0, 0}},
      {"JA1ABC/W1", "1001", {kUnitedStates, 0, 0, 0}},
      {"Q1ABC", "1001", {cw::awards::kNoEntity, 0, 0, 0}},
      // A portable Japanese call keeps its code.
      {"JA1ABC/3", "2501", {kJapan, 25, 2501, 0}},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " \"" + c.code + "\"");
    const AwardKeys keys = KeysOf(awardstest::SmallCountryFile(), c.call, c.code);
    EXPECT_EQ(c.keys.dxcc, keys.dxcc);
    EXPECT_EQ(c.keys.prefecture, keys.prefecture);
    EXPECT_EQ(c.keys.city, keys.city);
    EXPECT_EQ(c.keys.county, keys.county);
  }
  const AwardKeys noCode = KeysOf(awardstest::SmallCountryFile(), "JA1ABC", nullptr);
  EXPECT_EQ(kJapan, noCode.dxcc);
  EXPECT_EQ(0, noCode.prefecture);
}

TEST(AwardKeys, PrefectureNamesInJarlsNumbering) {
  const struct {
    int prefecture;
    const char* name;
  } cases[] = {{1, "北海道"}, {2, "青森県"}, {10, "東京都"}, {11, "神奈川県"}, {22, "京都府"},
               {25, "大阪府"}, {28, "富山県"}, {46, "鹿児島県"}, {47, "沖縄県"},
               {0, ""},       {48, ""},       {-1, ""}};
  for (const auto& c : cases) EXPECT_STREQ(c.name, cw::awards::PrefectureName(c.prefecture)) << c.prefecture;
  for (int prefecture = 1; prefecture <= cw::awards::kPrefectureCount; ++prefecture) {
    EXPECT_STRNE("", cw::awards::PrefectureName(prefecture)) << prefecture;
  }
}

TEST(AwardKeys, LabelsAreZeroPadded) {
  EXPECT_EQ("0101", cw::awards::CityLabel(101));
  EXPECT_EQ("1001", cw::awards::CityLabel(1001));
  EXPECT_EQ("01001", cw::awards::CountyLabel(1001));
  EXPECT_EQ("10001", cw::awards::CountyLabel(10001));
  EXPECT_EQ("", cw::awards::CityLabel(0));
  EXPECT_EQ("", cw::awards::CountyLabel(0));
}

}  // namespace
