// Which marks confirm, and the tally over a small log: worked, confirmed,
// and what one more card would newly give.
#include <gtest/gtest.h>

#include <string>

#include "awards/award_keys.h"
#include "awards_test_support.h"
#include "awards/award_marks.h"
#include "awards/award_tally.h"

namespace {

using cw::awards::Award;
using cw::awards::AwardKeys;
using cw::awards::CAwardMarks;
using cw::awards::CAwardTally;
using cw::awards::CCountryFile;

// Blanks in a setting only separate marks: "* L" accepts 'L' but still refuses ' '. A setting that
// is empty or all blanks falls back to a default, under which '*', 'L' and 'N' count while a blank
// or NUL mark does not. Case matters, so "*L" refuses 'l'.
TEST(AwardMarks, WhichMarksConfirm) {
  const struct {
    const char* setting;
    // Unsigned, because the last row's 0x81 does not fit a signed char and the braces would refuse
    // the narrowing.
    unsigned char mark;
    bool counts;
  } cases[] = {
      {"", '*', true},   {"", 'L', true},    {"", 'N', true},   {"", ' ', false},  {"", '\0', false},
      {"*", '*', true},  {"*", 'L', false},  {"*L", 'L', true}, {"*L", 'l', false}, {"* L", 'L', true},
      {"* L", ' ', false}, {"   ", 'L', true}, {"\x81", 0x81, true},
  };
  for (const auto& c : cases) {
    // The cast to int makes the stream print the mark's number; as a character, a NUL or 0x81
    // would be unreadable in the failure text.
    EXPECT_EQ(c.counts, CAwardMarks(c.setting).Counts(c.mark))
        << '"' << c.setting << "\" mark 0x" << std::hex << int(c.mark);
  }
}

AwardKeys Keys(const char* call, const char* code) { return cw::awards::KeysOf(awardstest::SmallCountryFile(), call, code); }

// A small log: two Tokyo cities (one confirmed), a Kanagawa county worked
// only, a Hokkaido city confirmed; the US confirmed, Canada worked.
CAwardTally SmallLog() {
  CAwardTally tally;
  tally.AddConfirmed(Keys("JA1AAA", "1001"));
  // Six digits name a ward, which counts under its city: 100201 becomes city 1002, in prefecture
  // 10.
  tally.AddWorked(Keys("JA1BBB", "100201"));
  // Five digits name a county. The first two give prefecture 11, which no other contact here
  // reaches.
  tally.AddWorked(Keys("JA1CCC", "11003"));
  // Keys are numbers, so the leading zero goes: city 101, prefecture 1.
  tally.AddConfirmed(Keys("JA8DDD", "0101"));
  // Adding a contact as worked after its city was confirmed must neither take the confirmation
  // back nor count the city twice.
  tally.AddWorked(Keys("JA1EEE", "1001"));  // the confirmed city again
  tally.AddConfirmed(Keys("W1AW", ""));
  tally.AddWorked(Keys("VE3XYZ", ""));
  tally.AddWorked(Keys("JA1FFF", "9999"));  // Japan, no prefecture
  tally.AddWorked(Keys("Q1ABC", "1001"));   // no entity
  return tally;
}

TEST(AwardTally, WorkedAndConfirmed) {
  const CAwardTally tally = SmallLog();
  const struct {
    Award award;
    // Worked includes confirmed. For WAJA, prefectures 10, 1 and 11 make 3 worked, of which 10 and
    // 1 are confirmed.
    int worked;
    int confirmed;
  } cases[] = {
      {Award::kDxcc, 3, 2},  // Japan, United States; Canada worked
      {Award::kWaja, 3, 2},  // 東京都, 北海道; 神奈川県 worked
      {Award::kJcc, 3, 2},   // 1001, 0101; 1002 worked
      {Award::kJcg, 1, 0},   // 11003 worked
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.worked, tally.Worked(c.award)) << int(c.award);
    EXPECT_EQ(c.confirmed, tally.Confirmed(c.award)) << int(c.award);
  }
  EXPECT_TRUE(tally.IsConfirmed(Award::kDxcc, 339));
  EXPECT_TRUE(tally.IsWorked(Award::kDxcc, 1));
  EXPECT_FALSE(tally.IsConfirmed(Award::kDxcc, 1));
  // The Q1ABC contact was added without an entity, so this shows that "none" is not itself tallied
  // as a key. The check of prefecture 0 below does the same for code 9999.
  EXPECT_FALSE(tally.IsWorked(Award::kDxcc, cw::awards::kNoEntity));
  EXPECT_TRUE(tally.IsConfirmed(Award::kWaja, 10));
  EXPECT_TRUE(tally.IsWorked(Award::kWaja, 11));
  EXPECT_FALSE(tally.IsConfirmed(Award::kWaja, 11));
  EXPECT_FALSE(tally.IsWorked(Award::kWaja, 0));
  EXPECT_TRUE(tally.IsWorked(Award::kJcc, 1002));
  EXPECT_TRUE(tally.IsConfirmed(Award::kJcc, 101));
  EXPECT_TRUE(tally.IsWorked(Award::kJcg, 11003));
  EXPECT_FALSE(tally.IsWorked(Award::kJcg, 1001)) << "a city's number is no county's";

  const CAwardTally empty;
  for (Award award : {Award::kDxcc, Award::kWaja, Award::kJcc, Award::kJcg}) {
    EXPECT_EQ(0, empty.Worked(award));
    EXPECT_EQ(0, empty.Confirmed(award));
  }
}

// A gain is measured against what is confirmed, not what is worked: Canada is already worked in
// the small log, yet a VE3XYZ card still gives DXCC 1. For JA1CCC, code 11003 gives prefecture 11
// and the county, both unconfirmed, so WAJA and JCG are 1 each, while Japan is already confirmed.
// NewText and Gains must agree on every row.
TEST(AwardTally, WhatACardWouldNewlyGive) {
  const CAwardTally tally = SmallLog();
  const struct {
    const char* call;
    const char* code;
    const char* text;
    int dxcc, waja, jcc, jcg;
  } cases[] = {
      {"VE3XYZ", "", "DXCC Canada", 1, 0, 0, 0},
      {"JA1BBB", "100201", "JCC 1002", 0, 0, 1, 0},
      {"JA1CCC", "11003", "WAJA 神奈川県, JCG 11003", 0, 1, 0, 1},
      {"JA1EEE", "1001", "", 0, 0, 0, 0},
      {"W1XYZ", "1001", "", 0, 0, 0, 0},
      {"JA6GGG", "4601", "WAJA 鹿児島県, JCC 4601", 0, 1, 1, 0},
      {"JA8HHH", "01002", "JCG 01002", 0, 0, 0, 1},
      {"Q1ABC", "", "", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // The checks below print only the values that differ; this adds the call and code of the row
    // to a failure.
    SCOPED_TRACE(std::string(c.call) + " " + c.code);
    const AwardKeys keys = Keys(c.call, c.code);
    EXPECT_EQ(c.text, tally.NewText(keys, awardstest::SmallCountryFile()));
    const cw::awards::NewGains gains = tally.Gains(keys);
    EXPECT_EQ(c.dxcc, gains.dxcc);
    EXPECT_EQ(c.waja, gains.waja);
    EXPECT_EQ(c.jcc, gains.jcc);
    EXPECT_EQ(c.jcg, gains.jcg);
  }
}

TEST(AwardTally, EverythingNewInTheAwardsOrder) {
  const CAwardTally empty;
  EXPECT_EQ("DXCC Japan, WAJA 東京都, JCC 1001", empty.NewText(Keys("JA1AAA", "100105"), awardstest::SmallCountryFile()));
  EXPECT_EQ("DXCC United States", empty.NewText(Keys("W1AW", ""), awardstest::SmallCountryFile()));
  // An entity the file does not name is told by its number.
  AwardKeys unnamed;
  unnamed.dxcc = 291;
  // Never parsed, so it has no name for any number and the text has to fall back to 291 itself.
  CCountryFile other;
  EXPECT_EQ("DXCC 291", empty.NewText(unnamed, other));
  // A number beyond every award's keys is none.
  AwardKeys beyond;
  // Set by hand, as one key too large and one negative. Adding them must leave the counts at 0,
  // and asking for their gains must give nothing.
  beyond.dxcc = 100000;
  beyond.county = -5;
  CAwardTally counted;
  counted.AddConfirmed(beyond);
  EXPECT_EQ(0, counted.Worked(Award::kDxcc));
  EXPECT_EQ(0, counted.Confirmed(Award::kJcg));
  EXPECT_EQ("", counted.NewText(beyond, awardstest::SmallCountryFile()));
  EXPECT_EQ(0, counted.Gains(beyond).dxcc);
  // Once confirmed, the same card gives nothing more.
  CAwardTally tally;
  tally.AddConfirmed(Keys("JA1AAA", "100105"));
  // Another call and a shorter code, but the same keys: both cards come down to entity 339,
  // prefecture 10 and city 1001.
  EXPECT_EQ("", tally.NewText(Keys("JA1ZZZ", "1001"), awardstest::SmallCountryFile()));
}

}  // namespace
