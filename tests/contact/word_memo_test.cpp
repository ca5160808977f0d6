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

}  // namespace
