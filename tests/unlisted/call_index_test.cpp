// The index by call, built straight from kept entries on this thread: what a
// typed call finds, case by case, and at a scale that fills many blocks and
// grows the index several times.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "unlisted/call_index.h"
#include "unlisted/kept_entries.h"

namespace {

using cw::CCallIndex;
using cw::CKeptEntries;

constexpr unsigned char kN = CKeptEntries::kNMarked;

// Entries 0 to 6 in this order, and two listed calls.
class CallIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    entries_.Keep("JA1ABC", 10, "26/01/02", '*');      // 0
    entries_.Keep("JR2NNN", 12, "26/01/02", kN);       // 1
    entries_.Keep("ja1abc", 13, "26/01/03", 'J');      // 2
    entries_.Keep("JA1AB", 14, "26/01/03", '*');       // 3
    entries_.Keep("東京", 15, "26/01/04", '*');        // 4
    entries_.Keep("JF1MOG /P", 16, "26/01/05", 'Q');   // 5
    entries_.Keep("JD1/JA1ABC", 17, "26/01/05", 'D');  // 6
    entries_.Listed("JH1XYZ");
    entries_.Listed("JA1AB/P");  // the station of entry 3, listed too
    ASSERT_TRUE(index_.Build(entries_));
  }
  CKeptEntries entries_{CKeptEntries::kSmallestBlock};
  CCallIndex index_;
};

TEST_F(CallIndexTest, ATypedCallFindsItsStationsEntriesAndWhetherItIsListedOrBeingTyped) {
  const struct Case {
    const char* typed;
    int count;
    std::uint32_t latest;  // when count > 0
    unsigned char reason;  // when count > 0
    bool listed, prefix;
  } cases[] = {
      {"JA1ABC", 2, 2, 'J', false, false},      // the later of two, either case
      {"Ja1AbC", 2, 2, 'J', false, false},
      {"JA1ABC/P", 2, 2, 'J', false, false},    // a portable suffix names the same station
      {"JA1ABC/2", 2, 2, 'J', false, false},    // so does an area
      {"ja1ab", 1, 3, '*', true, true},         // its own, listed as JA1AB/P, and JA1ABC begins with it
      {"JR2NNN", 1, 1, kN, false, false},
      {"東京", 1, 4, '*', false, false},
      {"JF1MOG", 1, 5, 'Q', false, false},      // the record's "JF1MOG /P"
      {"jd1/ja1abc", 1, 6, 'D', false, false},  // a station of its own
      {"JD1", 0, 0, 0, false, true},
      {"JH1XYZ", 0, 0, 0, true, false},
      {"jh1x", 0, 0, 0, false, true},
      {"J", 0, 0, 0, false, true},
      {"東", 0, 0, 0, false, true},
      {"京", 0, 0, 0, false, false},
      {"JA1ABCD", 0, 0, 0, false, false},
      {"JA2", 0, 0, 0, false, false},
      {"", 0, 0, 0, false, false},
      {"JA1ABCJA1ABCJA1ABCJA1ABC", 0, 0, 0, false, false},  // longer than any call kept
  };
  for (const Case& c : cases) {
    const CCallIndex::Match found = index_.Find(c.typed);
    EXPECT_EQ(found.count, c.count) << c.typed;
    if (c.count > 0) {
      EXPECT_EQ(found.latest, c.latest) << c.typed;
      EXPECT_EQ(found.reason, c.reason) << c.typed;
    }
    EXPECT_EQ(found.listed, c.listed) << c.typed;
    EXPECT_EQ(found.prefix, c.prefix) << c.typed;
  }
}

TEST_F(CallIndexTest, ClearedOrGivenUpItFindsNothing) {
  index_.Clear();
  EXPECT_EQ(index_.Find("JA1ABC").count, 0);
  EXPECT_FALSE(index_.Find("J").prefix);

  const std::atomic<bool> giveUp{true};
  EXPECT_FALSE(index_.Build(entries_, &giveUp));
  const std::atomic<bool> goOn{false};
  ASSERT_TRUE(index_.Build(entries_, &goOn));
  EXPECT_EQ(index_.Find("JA1ABC").count, 2) << "built again from the same entries";
}

TEST(CallIndexOfNothing, FindsNothing) {
  CKeptEntries entries;
  CCallIndex index;
  ASSERT_TRUE(index.Build(entries));
  for (const char* typed : {"JA1ABC", "J", ""}) {
    const CCallIndex::Match found = index.Find(typed);
    EXPECT_EQ(found.count, 0) << typed;
    EXPECT_FALSE(found.listed) << typed;
    EXPECT_FALSE(found.prefix) << typed;
  }
}

// Enough entries to fill many blocks and to grow the index several times:
// every call still finds its own latest entry, with the blocks readied ahead
// from the second on (a search not said to be long) and from the first (one
// said to be), a readied block left over from the first search serving the
// second.
TEST(CallIndexAtScale, EveryCallFindsItsEntriesAcrossBlocks) {
  constexpr int kCalls = 50000;
  constexpr int kRounds = 6;
  CKeptEntries entries;
  CCallIndex index;
  char call[32], date[32];
  for (const bool saidLong : {false, true}) {
    SCOPED_TRACE(saidLong ? "said to be long" : "not said");
    entries.Clear();
    if (saidLong) entries.Expect(kCalls * kRounds);
    int record = 0;
    for (int round = 0; round < kRounds; ++round) {
      std::snprintf(date, sizeof date, "26/%02d/01", round + 1);
      for (int i = 0; i < kCalls; ++i) {
        std::snprintf(call, sizeof call, "JA%dQ%06d", round % 2, i);  // two rounds share each call
        entries.Keep(call, ++record, date, static_cast<unsigned char>('!' + round));
      }
    }
    entries.EndOfSearch();
    ASSERT_EQ(entries.Size(), static_cast<std::size_t>(kCalls * kRounds));
    ASSERT_TRUE(index.Build(entries));
    for (int i = 0; i < kCalls; i += 997) {
      for (int parity = 0; parity < 2; ++parity) {
        std::snprintf(call, sizeof call, "ja%dq%06d", parity, i);
        const CCallIndex::Match found = index.Find(call);
        const int lastRound = kRounds - 2 + parity;
        EXPECT_EQ(found.count, kRounds / 2) << call;
        EXPECT_EQ(entries.RecordOf(found.latest), lastRound * kCalls + i + 1) << call;
        std::snprintf(date, sizeof date, "26/%02d/01", lastRound + 1);
        EXPECT_STREQ(entries.DateOf(found.latest), date) << call;
        EXPECT_EQ(found.reason, '!' + lastRound) << call;
      }
    }
    EXPECT_TRUE(index.Find("JA1Q00").prefix);
    EXPECT_EQ(index.Find("JA2Q000001").count, 0);
    // The last growth held the old table and the new one at once.
    EXPECT_GT(index.PeakBytes(), index.BytesHeld());
  }
}

}  // namespace
