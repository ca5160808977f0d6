// What a ticked card newly confirms, against the received cards and the rows
// ticked before it: the find box's word and the confirmation file's count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "awards/award_keys.h"
#include "newawards/new_awards.h"
#include "res/messages.h"

namespace {

using cw::CallAndCode;
using cw::awards::CAwardTally;
using cw::awards::CCountryFile;

constexpr char kCountries[] =
    "K,United States,291,NA,5,8,37.60,91.87,5.0,AA K N W;\n"
    "JA,Japan,339,AS,25,45,36.40,-138.38,-9.0,7K JA JH JR;\n";

class NewAwardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(countries_.Parse(kCountries, sizeof kCountries - 1));
    // The received cards: Japan, 東京都 and its city 1001.
    received_.AddConfirmed(cw::awards::KeysOf(countries_, "JA1ABC", "1001"));
    // A contact worked, not confirmed, counts for nothing here.
    received_.AddWorked(cw::awards::KeysOf(countries_, "W1AW", ""));
  }
  std::string Word(const CAwardTally& tally, const CallAndCode& contact) const {
    return cw::NewAwardsWord(tally, contact, countries_);
  }
  CCountryFile countries_;
  CAwardTally received_;
};

TEST_F(NewAwardsTest, TheWordNamesWhatTheCardConfirmsBeyondTheReceivedCardsAndTheRowsTickedBefore) {
  const struct {
    CallAndCode contact;
    std::string word;
  } cases[] = {
      {{"W1AW", ""}, "（新: DXCC United States）"},
      {{"JA1XYZ", "1001"}, ""},  // nothing new: the same city
      {{"JA1XYZ", "100101"}, ""},  // a ward of that city
      {{"JA1XYZ", "1002"}, "（新: JCC 1002）"},
      {{"JR2AAA", "20001A"}, "（新: WAJA 愛知県, JCG 20001）"},
      {{"ZZ9ZZZ", "1001"}, ""},  // a call the file does not place
  };
  for (const auto& c : cases) EXPECT_EQ(Word(received_, c.contact), c.word) << c.contact.call << " " << c.contact.code;

  // Rows ticked before count as cards received.
  const CAwardTally withTicked =
      cw::WithTicked(received_, {cw::KeysOfContact({"K1ABC", ""}, countries_), cw::KeysOfContact({"JH1AAA", "100201"}, countries_)});
  EXPECT_EQ(Word(withTicked, {"W1AW", ""}), "");
  EXPECT_EQ(Word(withTicked, {"JA1XYZ", "1002"}), "");
  EXPECT_EQ(Word(received_, {"W1AW", ""}), "（新: DXCC United States）") << "the received cards' tally stays";
}

// One rule for the find box's word, the report's count and the award window:
// a tick is written with the typed mark, and counts only where AWARDMARKS does.
TEST(TypedMarkCounts, TheTicksCountWhereAwardMarksCountsTheTypedMark) {
  const struct {
    const char* typed;
    const char* awardMarks;
    bool counts;
  } cases[] = {
      {"*", "", true},    {"L", "", true},    // every mark counts
      {"*", "*", true},   {"L", "*", false},  // AWARDMARKS=* leaves L out
      {"L", "*L", true},  {"L", " * ", false},
      {"", "", true},     {"", "*", true},    // none typed yet: the cards in hand are said to count
      {" ", "  ", true},                      // a space is no mark, in the box as in the setting
      {" ", "*", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cw::TypedMarkCounts(c.typed, cw::awards::CAwardMarks(c.awardMarks)), c.counts)
        << "typed \"" << c.typed << "\", AWARDMARKS=" << c.awardMarks;
  }
}

TEST_F(NewAwardsTest, TheCountTakesEachNewKeyOnceInTheOrderOfTheCards) {
  const std::vector<CallAndCode> ticked = {
      {"W1AW", ""},           {"K1ABC", ""},       // one entity, twice
      {"JA1XYZ", "1002"},     {"JH1AAA", "100201"},  // one city, by its number and by a ward
      {"JR2AAA", "20001A"},   {"JR2BBB", "2001"},  // a county, then a city of the same prefecture
      {"JA1DEF", "1001"},     // received before
  };
  const cw::awards::NewGains gains = cw::CountNewGains(received_, ticked, countries_);
  EXPECT_EQ(gains.dxcc, 1);
  EXPECT_EQ(gains.waja, 1);
  EXPECT_EQ(gains.jcc, 2);
  EXPECT_EQ(gains.jcg, 1);
  EXPECT_EQ(cw::NewGainsLine(gains), "新しく確認できるもの: DXCC 1, WAJA 1, JCC 2, JCG 1");
  const cw::awards::NewGains none = cw::CountNewGains(received_, {}, countries_);
  EXPECT_EQ(cw::NewGainsLine(none), "新しく確認できるもの: DXCC 0, WAJA 0, JCC 0, JCG 0");
}

}  // namespace
