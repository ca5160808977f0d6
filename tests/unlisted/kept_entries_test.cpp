// The entries a search keeps: the texts as the list cuts them, the record
// numbers and dates kept as runs, and a block that finds no memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "confirm/band.h"
#include "confirm/contact_detail.h"
#include "contact/record_contact.h"
#include "hostlog/log_record.h"
#include "unlisted/kept_entries.h"

namespace {

using cw::CKeptEntries;

std::vector<std::string> CallsKept(const CKeptEntries& entries) {
  std::vector<std::string> calls;
  entries.ForEachEntry([&calls](const char* call, unsigned char) {
    calls.emplace_back(call);
    return true;
  });
  return calls;
}

// The search hands over the call and date fields as a record holds them:
// they are kept as the list cuts them, whatever follows their end, and a
// date is one date however its field's unused bytes differ.
TEST(KeptEntriesFromFields, FieldsAreKeptAsTheListCutsThem) {
  const cw::FieldPlace& callPlace = cw::kContactPlaces[cw::kContactCall];
  const cw::FieldPlace& datePlace = cw::kContactPlaces[cw::kContactDate];
  const std::string longestDate(std::min(datePlace.room, cw::kCellTextMax), '9');
  struct Case {
    std::string call;  // the call field's bytes, its room filled with 'Z' beyond them
    std::string date;  // the date field's bytes, its room filled with 'Y' beyond them
    std::string keptCall, keptDate;
  } cases[] = {
      {std::string("JA1ABC /P"), std::string("26/1/2\0", 7), "JA1ABC", "26/1/2"},
      {std::string("JA1ABC\0W1AW", 11), std::string("26/1/2\0Q", 8), "JA1ABC", "26/1/2"},  // the same date
      {std::string(callPlace.room, 'K'), std::string("26/1/3 "), std::string(callPlace.room, 'K'), "26/1/3"},
      {std::string(" JR2XYZ"), std::string(datePlace.room, '9'), "", longestDate},  // a space first: no call
  };
  CKeptEntries entries;
  int record = 100;
  for (const Case& c : cases) {
    std::string fields(cw::orivel::kRecordSize, '\0');
    std::string call = c.call + std::string(callPlace.room - c.call.size(), 'Z');
    std::string date = c.date + std::string(datePlace.room - c.date.size(), 'Y');
    fields.replace(callPlace.offset, callPlace.room, call);
    fields.replace(datePlace.offset, datePlace.room, date);
    entries.KeepRecord(reinterpret_cast<const unsigned char*>(fields.data()), "", "", ++record, '*');
  }
  ASSERT_EQ(entries.Size(), sizeof cases / sizeof cases[0]);
  const std::vector<std::string> calls = CallsKept(entries);
  for (std::uint32_t entry = 0; entry < entries.Size(); ++entry) {
    EXPECT_EQ(calls[entry], cases[entry].keptCall) << entry;
    EXPECT_EQ(entries.DateOf(entry), cases[entry].keptDate) << entry;
    EXPECT_EQ(entries.RecordOf(entry), 101 + static_cast<int>(entry));
  }
  EXPECT_EQ(entries.DateOf(0), entries.DateOf(1)) << "one date, kept once";
}

TEST(KeptEntries, RecordsAndDatesComeBackAcrossTheirRuns) {
  const struct Case {
    const char* call;
    int record;
    const char* date;
    unsigned char reason;
  } cases[] = {
      {"JA1AAA", 5, "26/01/01", '*'}, {"JA1BBB", 6, "26/01/01", CKeptEntries::kNMarked},
      {"JA1CCC", 7, "26/01/02", 'J'}, {"JA1DDD", 10, "26/01/02", '*'},  // records 8 and 9 were listed
      {"JA1EEE", 11, "26/01/01", '*'}, {"JA1FFF", 2000000, "26/01/01", '~'},
  };
  CKeptEntries entries(CKeptEntries::kSmallestBlock);
  for (const Case& c : cases) entries.Keep(c.call, c.record, c.date, c.reason);
  std::uint32_t entry = 0;
  entries.ForEachEntry([&](const char* call, unsigned char reason) {
    const Case& c = cases[entry];
    EXPECT_STREQ(call, c.call);
    EXPECT_EQ(reason, c.reason) << c.call;
    EXPECT_EQ(entries.RecordOf(entry), c.record) << c.call;
    EXPECT_STREQ(entries.DateOf(entry), c.date) << c.call;
    ++entry;
    return true;
  });
  EXPECT_EQ(entry, entries.Size());

  std::vector<std::string> listed;
  entries.Listed("JH1XYZ");
  entries.Listed("JA1AAA/P");
  entries.ForEachListed([&listed](const char* call) { listed.emplace_back(call); });
  EXPECT_EQ(listed, (std::vector<std::string>{"JH1XYZ", "JA1AAA/P"}));

  entries.Clear();
  EXPECT_EQ(entries.Size(), 0u);
  EXPECT_TRUE(CallsKept(entries).empty());
  listed.clear();
  entries.ForEachListed([&listed](const char* call) { listed.emplace_back(call); });
  EXPECT_TRUE(listed.empty());
}

// Each entry's time, band and mode group come back as the received check
// reads them: its time in the log's zone unless its letter names one, the
// band of its Freq text and the group of its Mode, through runs of the same
// texts and across the details' chunks.
TEST(KeptEntries, DetailsComeBackForTheReceivedCheck) {
  using cw::confirm::LogTimeZone;
  using cw::confirm::ModeGroup;
  const long long may4 = cw::confirm::UtcMinutes(20240504, 0);
  const int forty = cw::confirm::BandOfLogFreq("7"), seventy = cw::confirm::BandOfLogFreq("430");
  const struct Case {
    const char *time, *freq, *mode;
    long long jst, utc;  // minutes after 2024-05-04 00:00 UTC, as each zone reads the log
    int band;
    ModeGroup group;
  } cases[] = {
      {"1200", "7", "CW", 12 * 60 - 540, 12 * 60, forty, ModeGroup::kCw},
      {"12:34", "7", "CW", 12 * 60 + 34 - 540, 12 * 60 + 34, forty, ModeGroup::kCw},  // the same texts as before
      {"0030J", "7", "cw", 30 - 540, 30 - 540, forty, ModeGroup::kCw},
      {"2359u", "430", "FM", 23 * 60 + 59, 23 * 60 + 59, seventy, ModeGroup::kPhone},
      {"120000", "430", "FT8", 12 * 60 - 540, 12 * 60, seventy, ModeGroup::kData},
      {"99:99", "abc", "DSTAR", cw::confirm::kNoTime, cw::confirm::kNoTime, cw::confirm::kNoBand, ModeGroup::kNone},
  };
  // Enough entries before them that they fall across a block's end.
  constexpr int kBefore = 3 * static_cast<int>(CKeptEntries::kSmallestBlock / sizeof(cw::confirm::ContactDetail)) - 3;
  CKeptEntries entries(CKeptEntries::kSmallestBlock);
  for (int i = 0; i < kBefore; ++i) entries.Keep("JA1AAA", i + 1, "24/05/03", '*', "0000", "14", "SSB");
  for (const Case& c : cases) entries.Keep("JA1ABC", 0, "24/05/04", '*', c.time, c.freq, c.mode);
  for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.time);
    const std::uint32_t entry = kBefore + static_cast<std::uint32_t>(i);
    const cw::confirm::ContactDetail detail = entries.DetailOf(entry);
    const auto minutes = [&](LogTimeZone zone) {
      const long long at = cw::confirm::DetailMinutes(entries.DateOf(entry), detail, zone);
      return at == cw::confirm::kNoTime ? at : at - may4;
    };
    EXPECT_EQ(c.jst, minutes(LogTimeZone::kJst));
    EXPECT_EQ(c.utc, minutes(LogTimeZone::kUtc));
    EXPECT_EQ(c.band, cw::confirm::DetailBand(detail));
    EXPECT_EQ(c.group, cw::confirm::DetailGroup(detail));
  }
  EXPECT_EQ(cw::confirm::BandOfLogFreq("14"), cw::confirm::DetailBand(entries.DetailOf(0)));
  EXPECT_EQ(ModeGroup::kPhone, cw::confirm::DetailGroup(entries.DetailOf(kBefore - 1)));
}

// A time of "hhmm", read in place, gives what the reader of every form gives;
// so does every other text, read by it.
TEST(KeptEntries, EveryTimeTextGivesTheDetailItsReaderGives) {
  std::vector<std::string> times;
  char text[8];
  for (int hhmm = 0; hhmm <= 9999; ++hhmm) {
    std::snprintf(text, sizeof text, "%04d", hhmm);
    times.emplace_back(text);
  }
  for (const char* other : {"", "123", "12345", "1234J", "1234z", "1234 J", "12:34", "123456", "12a4", "2400", "0060",
                            "235959", "9", "0000u"}) {
    times.emplace_back(other);
  }
  CKeptEntries entries;
  for (std::size_t i = 0; i < times.size(); ++i) {
    entries.Keep("JA1ABC", static_cast<int>(i) + 1, "24/05/04", '*', times[i].c_str(), "7", "CW");
  }
  for (std::size_t i = 0; i < times.size(); ++i) {
    const std::string cell = times[i].substr(0, cw::CellTextLength(times[i].c_str(), times[i].size() + 1));
    EXPECT_EQ(entries.DetailOf(static_cast<std::uint32_t>(i)).time, cw::confirm::DetailTimeOf(cell.c_str()))
        << '"' << times[i] << '"';
  }
}

// Entries whose third block finds no memory: the keep that wants it fails
// there, and a Clear leaves them as new, ready for the next search.
class EntriesOutOfMemory : public CKeptEntries {
 public:
  EntriesOutOfMemory() : CKeptEntries(kSmallestBlock) {}
  int made = 0;

 protected:
  std::unique_ptr<char[]> NewBlock(std::size_t size) override {
    if (++made >= 3) throw std::bad_alloc();
    return CKeptEntries::NewBlock(size);
  }
};

TEST(KeptEntriesOutOfMemory, AFailedBlockFailsTheKeepAndLosesNoEntryKeptBefore) {
  EntriesOutOfMemory entries;
  char call[32];
  int kept = 0;
  try {
    for (;; ++kept) {
      std::snprintf(call, sizeof call, "JA1M%06d", kept);
      entries.Keep(call, kept + 1, "26/02/05", '*');
    }
  } catch (const std::bad_alloc&) {
  }
  EXPECT_EQ(entries.made, 3);
  EXPECT_EQ(entries.Size(), static_cast<std::size_t>(kept));
  const std::vector<std::string> calls = CallsKept(entries);
  ASSERT_EQ(calls.size(), static_cast<std::size_t>(kept));
  EXPECT_EQ(calls.back(), (std::snprintf(call, sizeof call, "JA1M%06d", kept - 1), std::string(call)));
  entries.Clear();
  EXPECT_EQ(entries.Size(), 0u);
  entries.made = -100;  // memory again
  entries.Keep("JA1ABC", 7, "26/02/06", 'J');
  EXPECT_EQ(CallsKept(entries), (std::vector<std::string>{"JA1ABC"}));
  EXPECT_EQ(entries.RecordOf(0), 7);
}

}  // namespace
