// The memo gives what the work gives for every key, however keys fall on the
// same place, and works each out again only when another took its place.
#include "contact/word_memo.h"

#include <gtest/gtest.h>

namespace {

TEST(WordMemo, EveryKeyGetsItsOwnValueThroughCollisionsAndComesBackWithoutWork) {
  constexpr unsigned kBits = 2;  // four places for many keys
  cw::CWordMemo<std::uint32_t, 2, kBits> memo;
  int worked = 0;
  const auto valueOf = [&](std::uint32_t a, std::uint32_t b) {
    return memo.Get({{a, b}}, [&] {
      ++worked;
      return a * 31 + b;
    });
  };
  for (std::uint32_t a = 0; a < 40; ++a) {
    for (std::uint32_t b = 0; b < 3; ++b) EXPECT_EQ(valueOf(a, b), a * 31 + b) << a << " " << b;
  }
  EXPECT_EQ(worked, 120);
  EXPECT_EQ(valueOf(7, 1), 7u * 31 + 1);
  const int before = worked;
  EXPECT_EQ(valueOf(7, 1), 7u * 31 + 1);
  EXPECT_EQ(worked, before) << "the key just worked out is remembered";
}

TEST(WordMemo, TwoKeysOfOnePairTakeTurnsWithoutBeingWorkedOutAgain) {
  // Four places; two keys whose hashes share their high bits fall on the same pair.
  constexpr unsigned kBits = 2;
  cw::CWordMemo<std::uint32_t, 1, kBits> memo;
  std::uint32_t first = 0, second = 1;
  while ((cw::HashOfWords<1>({first}) >> (32 - kBits)) != (cw::HashOfWords<1>({second}) >> (32 - kBits))) ++second;
  int worked = 0;
  const auto valueOf = [&](std::uint32_t key) {
    return memo.Get({{key}}, [&] {
      ++worked;
      return key + 100;
    });
  };
  for (int turn = 0; turn < 10; ++turn) {
    EXPECT_EQ(valueOf(first), first + 100);
    EXPECT_EQ(valueOf(second), second + 100);
  }
  EXPECT_EQ(worked, 2) << "a log's two texts on one pair are each worked out once";
}

}  // namespace
