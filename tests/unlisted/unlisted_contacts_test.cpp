// The contacts a search read and did not list, through the front the search
// and the find box use: what a typed call finds once the index is complete,
// that nothing waits for it unasked, the index's thread given up by a new
// search, and the status line made from them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "pump_messages.h"
#include "res/messages.h"
#include "test_support.h"
#include "unlisted/block_supply.h"
#include "unlisted/unlisted_contacts.h"
#include "unlisted/unlisted_status.h"

namespace {

using cw::CUnlistedContacts;
using cw::NotListedStatusText;
using State = cw::CUnlistedContacts::IndexState;

constexpr unsigned char kN = CUnlistedContacts::kNMarked;

std::string Format(const char* pattern, int a, int b) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

// Records 10 to 19 read: a call received twice in either case, one N-marked,
// one listed, and calls that begin with one another.
class UnlistedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    contacts_.Keep("JA1ABC", 10, "26/01/02", '*');
    contacts_.Listed("JH1XYZ");
    contacts_.Keep("JR2NNN", 12, "26/01/02", kN);
    contacts_.Keep("ja1abc", 13, "26/01/03", 'J');
    contacts_.Keep("JA1AB", 14, "26/01/03", '*');
    contacts_.Keep("東京", 15, "26/01/04", '*');
    contacts_.Read(10, 19, false);
    contacts_.WaitForIndex();  // as the find box does before it asks
  }
  CUnlistedContacts contacts_;
};

TEST_F(UnlistedTest, AnExactCallGivesItsLatestContactAndHowManyThereAre) {
  for (const char* typed : {"JA1ABC", "ja1abc", "Ja1AbC"}) {
    const CUnlistedContacts::Lookup found = contacts_.Find(typed);
    EXPECT_EQ(found.count, 2) << typed;
    EXPECT_EQ(found.latest.record, 13) << typed;
    EXPECT_STREQ(found.latest.date, "26/01/03");
    EXPECT_EQ(found.latest.reason, 'J');
    EXPECT_FALSE(found.listed);
    EXPECT_FALSE(found.prefix);
  }
  const CUnlistedContacts::Lookup shorter = contacts_.Find("ja1ab");
  EXPECT_EQ(shorter.count, 1);
  EXPECT_EQ(shorter.latest.record, 14);
  EXPECT_TRUE(shorter.prefix) << "JA1ABC begins with it";
  EXPECT_EQ(contacts_.Find("JR2NNN").latest.reason, kN);
  EXPECT_EQ(contacts_.Find("東京").latest.record, 15);
  EXPECT_EQ(contacts_.Size(), 5u);
}

TEST_F(UnlistedTest, ListedCallsAndCallsBeingTypedAreNoKeptContacts) {
  const struct Case {
    const char* typed;
    bool listed, prefix;
  } cases[] = {
      {"JH1XYZ", true, false}, {"jh1x", false, true}, {"J", false, true},  {"東", false, true},
      {"JA1ABCD", false, false}, {"JA2", false, false}, {"京", false, false}, {"", false, false},
  };
  for (const Case& c : cases) {
    const CUnlistedContacts::Lookup found = contacts_.Find(c.typed);
    EXPECT_EQ(found.count, 0) << c.typed;
    EXPECT_EQ(found.listed, c.listed) << c.typed;
    EXPECT_EQ(found.prefix, c.prefix) << c.typed;
  }
}

TEST_F(UnlistedTest, StatusSaysWhyOrThatTheRecordsReadHoldNoSuchCall) {
  // Read from record 10: the records before may hold the call.
  const std::string notRead = Format(cw::msg::kNotInRangeSearchedPattern, 10, 19);
  const struct Case {
    const char* typed;
    std::string status;
  } cases[] = {
      {"JA1ABC", "受領済みです（No 13  26/01/03  マークJ）ほか1件"},
      {"ja1ab", "受領済みです（No 14  26/01/03  マーク*）"},
      {"jr2nnn", "Nマークの交信です（No 12  26/01/02）"},
      {"JA1A", cw::msg::kCallNotFound},    // still being typed
      {"JH1XYZ", cw::msg::kCallNotFound},  // listed: its rows went with an update
      {"JA1ABCD", notRead},
      {"7K1ZZZ", notRead},
  };
  for (const Case& c : cases) EXPECT_EQ(NotListedStatusText(contacts_, c.typed), c.status) << c.typed;
}

TEST_F(UnlistedTest, ANewSearchForgetsTheLastOne) {
  contacts_.Clear();
  EXPECT_EQ(contacts_.State(), State::kNothingRead);
  EXPECT_EQ(contacts_.Size(), 0u);
  EXPECT_EQ(contacts_.Find("JA1ABC").state, State::kNothingRead);
  EXPECT_EQ(contacts_.Find("JA1ABC").count, 0);
  EXPECT_EQ(NotListedStatusText(contacts_, "JA1ABC"), cw::msg::kCallNotFound) << "no record read";

  contacts_.Keep("JA1ABC", 7, "25/12/31", '*');
  contacts_.Read(7, 7, true);
  contacts_.WaitForIndex();
  EXPECT_EQ(NotListedStatusText(contacts_, "JA1ABC"), "受領済みです（No 7  25/12/31  マーク*）");
  EXPECT_EQ(NotListedStatusText(contacts_, "JR2NNN"), Format(cw::msg::kNotInRecordsReadPattern, 7, 7));
  // A search that failed on its first record read nothing.
  contacts_.Clear();
  contacts_.Read(5, 0, false);
  contacts_.WaitForIndex();
  EXPECT_EQ(contacts_.State(), State::kNothingRead);
  EXPECT_EQ(NotListedStatusText(contacts_, "JR2NNN"), cw::msg::kCallNotFound);
}

// Until the index of the last Read is complete, every lookup says so at once
// rather than wait for it; only WaitForIndex waits. What the search itself
// knows (the records it read, the entries it kept) needs no index.
TEST(UnlistedContactsNotReady, LookupsSayNotReadyUntilTheIndexIsCompleteAndNeverWait) {
  CUnlistedContacts contacts;
  contacts.Keep("JA1ABC", 7, "25/12/31", '*');
  contacts.Listed("JH1XYZ");
  contacts.Read(7, 8, true);
  for (const char* typed : {"JA1ABC", "JH1XYZ", "J", "7K1ZZZ"}) {
    const CUnlistedContacts::Lookup found = contacts.Find(typed);
    EXPECT_EQ(found.state, State::kNotReady) << typed;
    EXPECT_EQ(found.count, 0) << typed;
    EXPECT_FALSE(found.listed) << typed;
    EXPECT_FALSE(found.prefix) << typed;
    EXPECT_EQ(NotListedStatusText(contacts, typed), cw::msg::kCallNotFound) << typed;
  }
  EXPECT_GT(contacts.BytesHeld(), 0u);
  EXPECT_GE(contacts.PeakBytes(), contacts.BytesHeld());
  EXPECT_EQ(contacts.State(), State::kNotReady) << "nothing above built the index";
  EXPECT_EQ(contacts.FirstRead(), 7);
  EXPECT_EQ(contacts.LastRead(), 8);
  EXPECT_EQ(contacts.Size(), 1u);

  contacts.WaitForIndex();
  EXPECT_EQ(contacts.State(), State::kReady);
  const CUnlistedContacts::Lookup found = contacts.Find("JA1ABC");
  EXPECT_EQ(found.state, State::kReady);
  EXPECT_EQ(found.count, 1);
  EXPECT_EQ(found.latest.record, 7);
  EXPECT_TRUE(contacts.Find("JH1XYZ").listed);
  EXPECT_EQ(NotListedStatusText(contacts, "7K1ZZZ"), Format(cw::msg::kNotInRecordsReadPattern, 7, 8));
}

// The index is built in the background after Read: a search that begins
// while it is still being built, or the end of the program, must neither wait
// for a stale index to answer nor let any of it into the new one.
TEST(UnlistedContactsIndexing, ANewSearchWhileTheIndexIsBuiltStartsAfresh) {
  constexpr int kStale = 400000;
  char call[32];
  CUnlistedContacts contacts;
  for (int cycle = 0; cycle < 3; ++cycle) {
    for (int i = 0; i < kStale; ++i) {
      std::snprintf(call, sizeof call, "JA%dS%06d", cycle, i);
      contacts.Keep(call, i + 1, "26/02/01", '*');
    }
    contacts.Read(1, kStale, true);
    contacts.IndexInBackground();
    contacts.Clear();  // at once: the index is most likely still being built
    EXPECT_EQ(contacts.State(), State::kNothingRead);
    EXPECT_EQ(contacts.Size(), 0u);
  }
  contacts.Keep("JA1ABC", 9, "26/02/02", 'J');
  contacts.Listed("JA0S000001");
  contacts.Read(9, 9, false);
  contacts.WaitForIndex();
  EXPECT_EQ(contacts.Find("JA1ABC").count, 1);
  EXPECT_EQ(contacts.Find("JA1ABC").latest.record, 9);
  EXPECT_EQ(contacts.Find("JA0S000002").count, 0) << "a call of an earlier search";
  EXPECT_TRUE(contacts.Find("JA0S000001").listed);
  EXPECT_FALSE(contacts.Find("JA1S").prefix) << "only the new search's calls are read";

  // Destroyed while its index is being built.
  auto leaving = std::make_unique<CUnlistedContacts>();
  for (int i = 0; i < kStale; ++i) {
    std::snprintf(call, sizeof call, "JA9T%06d", i);
    leaving->Keep(call, i + 1, "26/02/03", '*');
  }
  leaving->Read(1, kStale, true);
  leaving->IndexInBackground();
  leaving.reset();
}

// The search leaves the index to the thread's first idle moment: once the
// thread's queue is empty the index is built without anyone asking.
TEST(UnlistedContactsIndexing, TheIndexIsBuiltOnceTheThreadIsIdle) {
  constexpr int kContacts = 100000;  // enough for a thread of its own
  constexpr DWORD kPatienceMs = 60000;
  char call[32];
  for (int contacts : {10, kContacts}) {  // indexed at once, and on a thread
    CUnlistedContacts store;
    for (int i = 0; i < contacts; ++i) {
      std::snprintf(call, sizeof call, "JA1I%06d", i);
      store.Keep(call, i + 1, "26/02/04", '*');
    }
    store.Read(1, contacts, true);
    EXPECT_EQ(store.State(), State::kNotReady) << "nothing is indexed within the search";
    EXPECT_TRUE(cwtest::PumpMessagesUntil([&store] { return store.State() != State::kNotReady; }, kPatienceMs))
        << contacts;
    EXPECT_EQ(store.State(), State::kReady) << contacts;
    EXPECT_EQ(store.Find("ja1i000007").latest.record, 8) << contacts;
  }
}

// The helper threads run below normal priority; whatever waits for one (the
// next search, a Clear, the close) raises it first, or a machine busy with
// normal work could starve it, and the window with it, for seconds. Shown at
// the moment of each wait rather than timed: under emulation, or where the
// system ignores priorities (as Wine mostly does), a time proves nothing.
TEST(HelperThreads, EveryWaitFindsTheThreadRaisedToNormalPriority) {
  cwtest::HelperWaitCount waits;
  {
    cw::CBlockSupply supply(64 * 1024);
    supply.ReadyAhead();
    supply.StopReadying();  // the walk ended
    supply.ReadyAhead();    // the next search waits for that thread to end
    EXPECT_EQ(waits.Waits(), 1);
    supply.StopReadying();
  }  // the close
  EXPECT_EQ(waits.Waits(), 2);

  constexpr int kContacts = 100000;  // enough for an index thread of its own
  char call[32];
  CUnlistedContacts contacts;
  for (int i = 0; i < kContacts; ++i) {
    std::snprintf(call, sizeof call, "JA1P%06d", i);
    contacts.Keep(call, i + 1, "26/02/07", '*');
  }
  contacts.Read(1, kContacts, true);
  contacts.IndexInBackground();
  contacts.Clear();  // a new search gives the index up and waits for its thread
  EXPECT_EQ(waits.Waits(), 3);
  EXPECT_EQ(waits.WaitsBelowNormal(), 0);
}

// A store whose third block finds no memory: the search that keeps into it
// fails there, and a Clear leaves it as new, ready for the next.
class EntriesOutOfMemory : public cw::CKeptEntries {
 public:
  EntriesOutOfMemory() : cw::CKeptEntries(kSmallestBlock) {}
  int made = 0;

 protected:
  std::unique_ptr<char[]> NewBlock(std::size_t size) override {
    if (++made >= 3) throw std::bad_alloc();
    return cw::CKeptEntries::NewBlock(size);
  }
};

TEST(UnlistedContactsOutOfMemory, AFailedBlockFailsTheKeepAndClearStartsAfresh) {
  auto entries = std::make_unique<EntriesOutOfMemory>();
  EntriesOutOfMemory& blocks = *entries;
  CUnlistedContacts store(std::move(entries));
  char call[32];
  int kept = 0;
  try {
    for (;; ++kept) {
      std::snprintf(call, sizeof call, "JA1M%06d", kept);
      store.Keep(call, kept + 1, "26/02/05", '*');
    }
  } catch (const std::bad_alloc&) {
  }
  EXPECT_EQ(blocks.made, 3);
  // The first block of details and codes, then two of calls: the first full.
  EXPECT_GT(kept, static_cast<int>(CUnlistedContacts::kSmallestBlock / 14));
  store.Clear();
  EXPECT_EQ(store.Size(), 0u);
  EXPECT_EQ(store.State(), State::kNothingRead);
  blocks.made = -100;  // memory again
  store.Keep("JA1ABC", 7, "26/02/06", 'J');
  store.Read(7, 7, false);
  store.WaitForIndex();
  EXPECT_EQ(store.Find("JA1ABC").latest.record, 7);
  EXPECT_EQ(store.Find("JA1M000001").count, 0);
}

TEST(UnlistedStatus, MarksThatCannotStandAloneShowAsAQuestionMark) {
  const struct Case {
    unsigned char mark;
    char shown;
  } cases[] = {{'*', '*'}, {'~', '~'}, {0x01, '?'}, {0x7F, '?'}, {0x82, '?'}, {0xB1, static_cast<char>(0xB1)}};
  for (const Case& c : cases) {
    CUnlistedContacts contacts;
    contacts.Keep("JA1ABC", 1234567, "26/12/15", c.mark);
    contacts.Read(1, 1234567, true);
    contacts.WaitForIndex();
    const std::string expected = std::string("受領済みです（No 1234567  26/12/15  マーク") + c.shown + "）";
    EXPECT_EQ(NotListedStatusText(contacts, "JA1ABC"), expected) << int(c.mark);
  }
}

// "Not in the log" only where the search read the whole log; a search from a
// later record, or one the row cap stopped, names the range it read instead.
TEST(UnlistedStatus, NotInTheLogOnlyWhenTheWholeLogWasRead) {
  const struct Case {
    int first, last;
    bool wholeLog;
    const char* pattern;
  } cases[] = {
      {1, 9, true, cw::msg::kNotInRecordsReadPattern},
      {1, 5, false, cw::msg::kNotInRangeSearchedPattern},  // stopped at the cap
      {4, 9, false, cw::msg::kNotInRangeSearchedPattern},  // from a later record
  };
  for (const Case& c : cases) {
    CUnlistedContacts contacts;
    contacts.Keep("JA1ABC", c.first, "26/12/15", '*');
    contacts.Read(c.first, c.last, c.wholeLog);
    contacts.WaitForIndex();
    EXPECT_EQ(contacts.WholeLogRead(), c.wholeLog);
    EXPECT_EQ(NotListedStatusText(contacts, "7K1ZZZ"), Format(c.pattern, c.first, c.last)) << c.first << "-" << c.last;
    contacts.Clear();
    EXPECT_FALSE(contacts.WholeLogRead()) << "a new search has read nothing yet";
  }
}

// The station's received contacts, for the line under the find box's edit
// box: receipts only, never the N mark, whichever was kept last; portable
// calls count for their station.
TEST(UnlistedStatus, StationReceivedNamesTheLatestReceiptAndHowManyMore) {
  CUnlistedContacts contacts;
  contacts.Keep("JH6YZ", 5, "19/01/01", '*');
  contacts.Keep("JA1ONE", 6, "19/01/02", 'J');
  contacts.Keep("JA1MIX", 7, "19/02/01", '*');
  contacts.Keep("JA1MIX/P", 8, "19/02/02", '#');
  contacts.Keep("JA1MIX", 9, "19/02/03", kN);
  contacts.Keep("JR2NNN", 10, "19/03/01", kN);
  contacts.Keep("JA2MIX", 11, "19/04/01", kN);  // an N mark first, receipts after and between
  contacts.Keep("JA2MIX", 12, "19/04/02", '*');
  contacts.Keep("JA2MIX/P", 13, "19/04/03", kN);
  contacts.Keep("JA2MIX", 14, "19/04/04", 'J');
  contacts.Listed("JH1XYZ");
  contacts.Read(1, 14, true);
  EXPECT_EQ(cw::StationReceivedText(contacts, "JH6YZ"), "") << "the index is not complete: nothing, and no wait";
  contacts.WaitForIndex();
  const struct Case {
    const char* typed;
    std::string line;
  } cases[] = {
      {"JH6YZ", "この局の受領済み: No 5（19/01/01 マーク*）"},
      {"jh6yz/p", "この局の受領済み: No 5（19/01/01 マーク*）"},
      {"JA1ONE", "この局の受領済み: No 6（19/01/02 マークJ）"},
      {"JA1MIX", "この局の受領済み: No 8（19/02/02 マーク#）ほか1件"},  // the N-marked No 9 is no receipt
      {"JA2MIX", "この局の受領済み: No 14（19/04/04 マークJ）ほか1件"},
      {"JR2NNN", ""},
      {"JH1XYZ", ""},
      {"JA1", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(cw::StationReceivedText(contacts, c.typed), c.line) << c.typed;
  const CUnlistedContacts::Lookup mixed = contacts.Find("JA1MIX");
  EXPECT_EQ(mixed.count, 3);
  EXPECT_EQ(mixed.received, 2);
  EXPECT_EQ(mixed.latestReceived.record, 8);
  EXPECT_EQ(mixed.latest.record, 9);
  const CUnlistedContacts::Lookup nFirst = contacts.Find("ja2mix");
  EXPECT_EQ(nFirst.count, 4);
  EXPECT_EQ(nFirst.received, 2);
  EXPECT_EQ(nFirst.latestReceived.record, 14);
  EXPECT_EQ(nFirst.latestReceived.reason, 'J');
}

}  // namespace
