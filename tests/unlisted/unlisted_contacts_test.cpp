// The contacts a search read and did not list: what is kept, how a typed call
// finds them, and the status line made from them.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "contact/record_contact.h"
#include "res/messages.h"
#include "test_support.h"
#include "unlisted/block_supply.h"
#include "unlisted/unlisted_contacts.h"
#include "unlisted/unlisted_status.h"

namespace {

using cw::CUnlistedContacts;
using cw::NotListedStatusText;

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
    contacts_.Read(10, 19);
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
  const std::string notRead = Format(cw::msg::kNotInRecordsReadPattern, 10, 19);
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
  EXPECT_FALSE(contacts_.HasRange());
  EXPECT_EQ(contacts_.Size(), 0u);
  EXPECT_EQ(contacts_.Find("JA1ABC").count, 0);
  EXPECT_EQ(NotListedStatusText(contacts_, "JA1ABC"), cw::msg::kCallNotFound) << "no record read";

  contacts_.Keep("JA1ABC", 7, "25/12/31", '*');
  contacts_.Read(7, 7);
  EXPECT_EQ(NotListedStatusText(contacts_, "JA1ABC"), "受領済みです（No 7  25/12/31  マーク*）");
  EXPECT_EQ(NotListedStatusText(contacts_, "JR2NNN"), Format(cw::msg::kNotInRecordsReadPattern, 7, 7));
  // A search that failed on its first record read nothing.
  contacts_.Clear();
  contacts_.Read(5, 0);
  EXPECT_EQ(NotListedStatusText(contacts_, "JR2NNN"), cw::msg::kCallNotFound);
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
    contacts.Read(1, kStale);
    contacts.IndexInBackground();
    contacts.Clear();  // at once: the index is most likely still being built
    EXPECT_FALSE(contacts.HasRange());
    EXPECT_EQ(contacts.Size(), 0u);
  }
  contacts.Keep("JA1ABC", 9, "26/02/02", 'J');
  contacts.Listed("JA0S000001");
  contacts.Read(9, 9);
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
  leaving->Read(1, kStale);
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
    store.Read(1, contacts);
    EXPECT_FALSE(store.IndexReady()) << "nothing is indexed within the search";
    const DWORD start = GetTickCount();
    while (!store.IndexReady() && GetTickCount() - start < kPatienceMs) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    EXPECT_TRUE(store.IndexReady()) << contacts;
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
  contacts.Read(1, kContacts);
  contacts.IndexInBackground();
  contacts.Clear();  // a new search gives the index up and waits for its thread
  EXPECT_EQ(waits.Waits(), 3);
  EXPECT_EQ(waits.WaitsBelowNormal(), 0);
}

// A store whose third block finds no memory: the search that keeps into it
// fails there, and a Clear leaves it as new, ready for the next.
class StoreOutOfMemory : public CUnlistedContacts {
 public:
  StoreOutOfMemory() : CUnlistedContacts(kSmallestBlock) {}
  int made = 0;

 protected:
  std::unique_ptr<char[]> NewBlock(std::size_t size) override {
    if (++made >= 3) throw std::bad_alloc();
    return CUnlistedContacts::NewBlock(size);
  }
};

TEST(UnlistedContactsOutOfMemory, AFailedBlockFailsTheKeepAndClearStartsAfresh) {
  StoreOutOfMemory store;
  char call[32];
  int kept = 0;
  try {
    for (;; ++kept) {
      std::snprintf(call, sizeof call, "JA1M%06d", kept);
      store.Keep(call, kept + 1, "26/02/05", '*');
    }
  } catch (const std::bad_alloc&) {
  }
  EXPECT_EQ(store.made, 3);
  EXPECT_GT(kept, 2 * static_cast<int>(CUnlistedContacts::kSmallestBlock / 14));  // two blocks full
  store.Clear();
  EXPECT_EQ(store.Size(), 0u);
  EXPECT_FALSE(store.HasRange());
  store.made = -100;  // memory again
  store.Keep("JA1ABC", 7, "26/02/06", 'J');
  store.Read(7, 7);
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
    contacts.Read(1, 1234567);
    const std::string expected = std::string("受領済みです（No 1234567  26/12/15  マーク") + c.shown + "）";
    EXPECT_EQ(NotListedStatusText(contacts, "JA1ABC"), expected) << int(c.mark);
  }
}

// Enough contacts to fill many blocks of entries and texts and to grow the
// index several times: every call still finds its own latest contact, with
// the blocks readied ahead from the second on (a search not said to be long)
// and from the first (one said to be), a readied block left over from the
// first search serving the second.
TEST(UnlistedContactsAtScale, EveryCallFindsItsContactsAcrossBlocks) {
  constexpr int kCalls = 50000;
  constexpr int kRounds = 6;
  CUnlistedContacts contacts;
  char call[32], date[32];
  for (const bool saidLong : {false, true}) {
    SCOPED_TRACE(saidLong ? "said to be long" : "not said");
    contacts.Clear();
    if (saidLong) contacts.Expect(kCalls * kRounds);
    int record = 0;
    for (int round = 0; round < kRounds; ++round) {
      std::snprintf(date, sizeof date, "26/%02d/01", round + 1);
      for (int i = 0; i < kCalls; ++i) {
        std::snprintf(call, sizeof call, "JA%dQ%06d", round % 2, i);  // two rounds share each call
        contacts.Keep(call, ++record, date, static_cast<unsigned char>('!' + round));
      }
    }
    contacts.Read(1, record);
    ASSERT_EQ(contacts.Size(), static_cast<std::size_t>(kCalls * kRounds));
    for (int i = 0; i < kCalls; i += 997) {
      for (int parity = 0; parity < 2; ++parity) {
        std::snprintf(call, sizeof call, "ja%dq%06d", parity, i);
        const CUnlistedContacts::Lookup found = contacts.Find(call);
        const int lastRound = kRounds - 2 + parity;
        EXPECT_EQ(found.count, kRounds / 2) << call;
        EXPECT_EQ(found.latest.record, lastRound * kCalls + i + 1) << call;
        std::snprintf(date, sizeof date, "26/%02d/01", lastRound + 1);
        EXPECT_STREQ(found.latest.date, date) << call;
        EXPECT_EQ(found.latest.reason, '!' + lastRound) << call;
      }
    }
    EXPECT_TRUE(contacts.Find("JA1Q00").prefix);
    EXPECT_EQ(contacts.Find("JA2Q000001").count, 0);
  }
}

// The search hands over the call and date fields as a record holds them:
// they are kept as the list cuts them, whatever follows their end, and a
// date is one date however its field's unused bytes differ.
TEST(UnlistedContactsFromFields, FieldsAreKeptAsTheListCutsThem) {
  const cw::FieldPlace& callPlace = cw::kContactPlaces[cw::kContactCall];
  const cw::FieldPlace& datePlace = cw::kContactPlaces[cw::kContactDate];
  struct Case {
    std::string call;  // the call field's bytes, its room filled with 'Z' beyond them
    std::string date;  // the date field's bytes, its room filled with 'Y' beyond them
  } cases[] = {
      {std::string("JA1ABC /P"), std::string("26/1/2\0", 7)},
      {std::string("JA1ABC\0W1AW", 11), std::string("26/1/2\0Q", 8)},  // the same date
      {std::string(callPlace.room, 'K'), std::string("26/1/3 ")},         // no end within its room
      {std::string(" JR2XYZ"), std::string(datePlace.room, '9')},       // a space first: no call
  };
  CUnlistedContacts contacts;
  int record = 100;
  for (const Case& c : cases) {
    std::string fields(callPlace.room + datePlace.room, '\0');
    std::string call = c.call + std::string(callPlace.room - c.call.size(), 'Z');
    std::string date = c.date + std::string(datePlace.room - c.date.size(), 'Y');
    fields.replace(callPlace.offset, callPlace.room, call);
    fields.replace(datePlace.offset, datePlace.room, date);
    contacts.KeepFields(fields.data() + callPlace.offset, callPlace.room, ++record, fields.data() + datePlace.offset,
                        datePlace.room, '*');
  }
  contacts.Read(101, record);
  const CUnlistedContacts::Lookup twice = contacts.Find("JA1ABC");
  EXPECT_EQ(twice.count, 2);
  EXPECT_EQ(twice.latest.record, 102);
  EXPECT_STREQ(twice.latest.date, "26/1/2");
  EXPECT_FALSE(twice.prefix) << "nothing of the fields beyond the call";
  const CUnlistedContacts::Lookup whole = contacts.Find(std::string(callPlace.room, 'K').c_str());
  EXPECT_EQ(whole.count, 1);
  EXPECT_STREQ(whole.latest.date, "26/1/3");
  EXPECT_TRUE(contacts.Find(std::string(callPlace.room - 1, 'K').c_str()).prefix);
  EXPECT_EQ(contacts.Find("JR2XYZ").count, 0) << "the call after a space is no call";
}

}  // namespace
