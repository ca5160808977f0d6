// The walk's counting against the plain tally it stands for: every record's
// keys added one by one. The counting remembers each call and code and
// passes over a contact that adds nothing; the two must agree whatever the
// order of worked and confirmed contacts, and past the table's bound.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "awards/award_keys.h"
#include "awards/award_marks.h"
#include "awards/award_tally.h"
#include "awards/country_file.h"
#include "awardwindow/award_walk.h"
#include "hostlog/log_record.h"
#include "test_support.h"

namespace {

using cw::awards::Award;
using cw::awards::CAwardTally;
using cw::awardwindow::CContactCounter;
using Record = std::vector<unsigned char>;

constexpr Award kAwards[] = {Award::kDxcc, Award::kWaja, Award::kJcc, Award::kJcg};
constexpr int kLargestKey = 99999;  // JCG numbers are five digits

struct Contact {
  std::string call;  // bytes of the call's field, at most its room
  std::string code;
  char mark;
};

Record RecordOf(const Contact& c) {
  Record record(cw::orivel::kRecordSize, 0);
  std::memcpy(record.data() + cw::orivel::kCallOffset, c.call.data(), c.call.size());
  std::memcpy(record.data() + cw::orivel::kCodeOffset, c.code.data(), c.code.size());
  record[cw::orivel::kReceiptMarkOffset] = static_cast<unsigned char>(c.mark);
  return record;
}

const cw::awards::CCountryFile& Countries() {
  static cw::awards::CCountryFile countries;
  static const bool parsed = [] {
    const std::string bytes = cwtest::ReadFileBytes(cwtest::BinPath("tests\\data\\cty.csv"));
    return countries.Parse(bytes.data(), bytes.size());
  }();
  EXPECT_TRUE(parsed);
  return countries;
}

// Each contact added as it stands, by the cells the list would show.
CAwardTally PlainTally(const std::vector<Contact>& contacts, const cw::awards::CAwardMarks& marks) {
  CAwardTally tally;
  for (const Contact& c : contacts) {
    Record record = RecordOf(c);
    const std::string call(reinterpret_cast<const char*>(record.data()),
                           strnlen(reinterpret_cast<const char*>(record.data()), cw::kContactPlaces[cw::kContactCall].room));
    const std::string code(reinterpret_cast<const char*>(record.data() + cw::orivel::kCodeOffset),
                           strnlen(reinterpret_cast<const char*>(record.data() + cw::orivel::kCodeOffset),
                                   cw::kCodePlace.room));
    const std::string callCell = call.substr(0, call.find(' '));
    if (callCell.empty()) continue;
    const auto keys = cw::awards::KeysOf(Countries(), callCell.c_str(), code.substr(0, code.find(' ')).c_str());
    if (marks.Counts(static_cast<unsigned char>(c.mark))) {
      tally.AddConfirmed(keys);
    } else {
      tally.AddWorked(keys);
    }
  }
  return tally;
}

CAwardTally CountedTally(const std::vector<Contact>& contacts, const cw::awards::CAwardMarks& marks) {
  CAwardTally tally;
  CContactCounter counter(tally, Countries(), marks);
  for (const Contact& c : contacts) counter.Count(RecordOf(c).data());
  counter.Flush();
  return tally;
}

void ExpectSame(const CAwardTally& counted, const CAwardTally& plain, const std::vector<int>& keys) {
  for (Award award : kAwards) {
    const int a = static_cast<int>(award);
    EXPECT_EQ(counted.Worked(award), plain.Worked(award)) << "award " << a;
    EXPECT_EQ(counted.Confirmed(award), plain.Confirmed(award)) << "award " << a;
    for (int key : keys) {
      EXPECT_EQ(counted.IsWorked(award, key), plain.IsWorked(award, key)) << "award " << a << " key " << key;
      EXPECT_EQ(counted.IsConfirmed(award, key), plain.IsConfirmed(award, key)) << "award " << a << " key " << key;
    }
  }
}

std::vector<int> SomeKeys() {
  std::vector<int> keys = {cw::awards::kJapanEntity, 291, 230, 150, 1, 10, 13, 25, 27, 47, 1001, 1301, 2001, 25001};
  return keys;
}

TEST(ContactCounter, AgreesWithThePlainTallyWhateverTheOrderOfWorkedAndConfirmed) {
  const std::string fullCall(cw::kContactPlaces[cw::kContactCall].room, 'W');  // no NUL within its field
  const std::vector<Contact> contacts = {
      {"JA1AAA", "1001", ' '},   {"JA1AAA", "1001", 'L'},    // worked, then confirmed
      {"JA1AAA", "1001", ' '},                               // and worked again: nothing new
      {"JA2BBB", "2001", 'C'},   {"JA2BBB", "2001", ' '},    // confirmed, then worked
      {"JA1AAA", "100101", ' '},                             // the same call with another code
      {"JA3CCC", "25001A", '*'}, {"JA3CCC", "25001A", 'L'},  // a county with its letter
      {"W1AW", "", 'L'},         {"W1AW", "", ' '},          {"DL1ABC", "", ' '},
      {"", "1301", 'L'},                                     // no call: nothing
      {" JA4DDD", "3101", 'L'},                              // a call cell that ends at once
      {"JA5EEE 9", "3901 ", 'L'},                            // cells end at a space
      {fullCall, "1001", 'L'},   {"JA6FFF", "40010000000000", 'L'},  // fields full to the last byte
      {"JA7GGG", "0601", '\0'},  {"VK2ABC", "", 'L'},
      {"JA8HHH", "0101000A", 'L'}, {"JA8HHH", "0101000AB", 'L'},  // codes past their first 8 bytes: none
      {"JA8HHH", "010100A", 'L'},                                // a ward and its letter: 8 bytes with the end
  };
  for (const char* setting : {"", "*", "CL"}) {
    const cw::awards::CAwardMarks marks(setting);
    ExpectSame(CountedTally(contacts, marks), PlainTally(contacts, marks), SomeKeys());
  }
}

TEST(ContactCounter, PastTheTablesBoundEveryContactStillCounts) {
  // More distinct calls and codes than the table remembers, each worked, then
  // every one confirmed in a second pass: the last ones are looked up each time.
  std::vector<Contact> contacts;
  const int distinct = static_cast<int>(CContactCounter::kRememberedMost) + 5000;
  std::vector<int> keys = SomeKeys();
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < distinct; ++i) {
      char call[16];
      char code[16];
      std::snprintf(call, sizeof call, "JA%d%c%c%c", i % 10, 'A' + i / 10 % 26, 'A' + i / 260 % 26, 'A' + i / 6760 % 26);
      const int prefecture = i % 47 + 1;
      if (i % 3 == 0) {
        std::snprintf(code, sizeof code, "%02d%03dA", prefecture, i / 47 % 1000);  // a county
      } else {
        std::snprintf(code, sizeof code, "%02d%02d", prefecture, i / 47 % 100);  // a city
      }
      contacts.push_back({call, code, pass == 0 ? ' ' : (i % 2 == 0 ? 'L' : '*')});
    }
  }
  for (int key = 100; key <= kLargestKey; key += 997) keys.push_back(key);
  for (const char* setting : {"", "*"}) {
    const cw::awards::CAwardMarks marks(setting);
    ExpectSame(CountedTally(contacts, marks), PlainTally(contacts, marks), keys);
  }
}

}  // namespace
