// What the kept contacts carry for the awards: their codes, packed so that
// the awards read the same from them as from the record, and the keys their
// received cards confirm, reckoned beside the index after a search that read
// the whole log.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "awards/award_keys.h"
#include "contact/record_contact.h"
#include "unlisted/kept_awards.h"
#include "unlisted/kept_code.h"
#include "unlisted/kept_entries.h"
#include "unlisted/unlisted_contacts.h"

namespace {

using cw::awards::Award;
using cw::awards::CAwardMarks;
using cw::awards::CAwardTally;
using cw::awards::CCountryFile;

// Three entities in the file's own form.
constexpr char kCountries[] =
    "K,United States,291,NA,5,8,37.60,91.87,5.0,AA K N W =N2NL/MM(7);\n"
    "JA,Japan,339,AS,25,45,36.40,-138.38,-9.0,7K JA JH JR =7N2DAB/LH;\n"
    "DL,Fed. Rep. of Germany,230,EU,14,28,51.00,-10.00,-1.0,DA DL;\n";

const CCountryFile& SmallCountryFile() {
  static const CCountryFile countries = [] {
    CCountryFile file;
    file.Parse(kCountries, sizeof kCountries - 1);
    return file;
  }();
  return countries;
}

std::string Unpacked(cw::PackedCode code) {
  char text[cw::kCodeTextSize];
  cw::UnpackCode(code, text);
  return text;
}

// A Code field of the record's room: the text, NUL-ended when it is shorter.
std::string CodeField(const std::string& text) {
  std::string field(cw::kCodePlace.room, '\0');
  field.replace(0, std::min(text.size(), field.size()), text.substr(0, field.size()));
  return field;
}

TEST(KeptCode, AwardCodesComeBackAsTheyStoodAndTheAwardsReadTheSameFromThem) {
  const struct {
    std::string field;  // the Code field's bytes
    std::string kept;   // the text packed, "" for none
  } cases[] = {
      {"1001", "1001"},     {"0101", "0101"},       {"100110", "100110"},  {"10001", "10001"},
      {"10001A", "10001A"}, {"01001b", "01001b"},   {"1001 X", "1001"},    {"47", "47"},
      {"", ""},             {"1001AB", ""},         {"1234567", ""},       {"10-01", ""},
      {"A1001", ""},        {"１００１", ""},        {"1001?", ""},         {std::string(cw::kCodePlace.room, '7'), ""},
  };
  cw::CCodeMemo memo;
  for (const auto& c : cases) {
    const std::string field = CodeField(c.field);
    const cw::PackedCode code = cw::PackCode(field.data(), cw::kCodePlace.room);
    EXPECT_EQ(Unpacked(code), c.kept) << c.field;
    EXPECT_EQ(code == cw::kNoCode, c.kept.empty()) << c.field;
    // The walks' memo packs the same, whatever the field holds after its
    // text's end, the first time and from memory.
    std::string untidy = field;
    if (c.field.size() + 1 < untidy.size()) untidy.replace(c.field.size() + 1, std::string::npos, untidy.size() - c.field.size() - 1, 'Z');
    for (int twice = 0; twice < 2; ++twice) {
      EXPECT_EQ(memo.Of(field.data()), code) << c.field;
      EXPECT_EQ(memo.Of(untidy.data()), cw::PackCode(untidy.data(), cw::kCodePlace.room)) << c.field;
    }
    // What the list shows of the field gives the same keys as the code kept.
    const std::string shown = field.substr(0, cw::CellTextLength(field.data(), cw::kCodePlace.room));
    for (const char* call : {"JA1ABC", "W1AW"}) {
      const cw::awards::AwardKeys fromList = cw::awards::KeysOf(SmallCountryFile(), call, shown.c_str());
      const cw::awards::AwardKeys fromKept = cw::awards::KeysOf(SmallCountryFile(), call, Unpacked(code).c_str());
      EXPECT_EQ(fromList.dxcc, fromKept.dxcc) << c.field;
      EXPECT_EQ(fromList.prefecture, fromKept.prefecture) << c.field;
      EXPECT_EQ(fromList.city, fromKept.city) << c.field;
      EXPECT_EQ(fromList.county, fromKept.county) << c.field;
    }
  }
}

// Codes are kept beside each entry: every entry keeps its own across the
// blocks, an entry kept without one has none, and Clear drops them all.
TEST(KeptCode, EveryEntryKeepsItsCodeAcrossBlocksAndClearDropsThem) {
  constexpr int kEntries = 150000;  // more than two blocks of codes
  cw::CKeptEntries entries;
  for (int i = 0; i < kEntries; ++i) {
    const std::string code = i % 7 == 3 ? "" : std::to_string(100000 + i % 900000);  // none given
    entries.Keep("JA1ABC", i + 1, "26/01/02", '*', "", "", "", code.c_str());
  }
  for (int i : {0, 3, 65535, 65536, 65537, 131072, kEntries - 1}) {
    const std::string expected = i % 7 == 3 ? "" : std::to_string(100000 + i % 900000);
    EXPECT_EQ(Unpacked(entries.CodeOf(static_cast<std::uint32_t>(i))), expected) << i;
  }
  EXPECT_EQ(entries.CodeOf(kEntries), cw::kNoCode) << "beyond the entries kept";
  EXPECT_GE(entries.BytesHeld(), static_cast<std::size_t>(kEntries) * sizeof(cw::PackedCode));
  entries.Clear();
  EXPECT_EQ(entries.CodeOf(0), cw::kNoCode);
}

constexpr unsigned char kN = cw::CKeptEntries::kNMarked;

// A small log's kept contacts, records 10 to 16: received cards of several
// marks, N-marked contacts, codes of a city, a ward, a county and none.
template <typename Keeper>
void KeepSmallLog(Keeper& keeper) {
  const struct {
    const char* call;
    const char* code;
    unsigned char reason;
  } kept[] = {
      {"W1AW", "", '*'},          // DXCC 291
      {"JA1ABC", "1001", 'J'},    // DXCC 339, WAJA 10, JCC 1001
      {"JH1XYZ", "100110", 'L'},  // the same city, by its ward
      {"JR2AAA", "20001A", '*'},  // WAJA 20, JCG 20001
      {"DL1ABC", "", kN},         // N-marked: confirms nothing
      {"7K1ZZZ", "0101", kN},
      {"JA9ZZZ", "99001", 'J'},   // no prefecture 99: Japan alone
  };
  for (int i = 0; i < static_cast<int>(sizeof kept / sizeof kept[0]); ++i) {
    keeper.Keep(kept[i].call, 10 + i, "26/01/02", kept[i].reason, "", "", "", kept[i].code);
  }
}

TEST(KeptAwards, TheReceivedCardsOfMarksThatCountConfirmTheirKeysAndNMarkedOnesNothing) {
  cw::CKeptEntries entries;
  KeepSmallLog(entries);
  struct Case {
    const char* marks;  // the AWARDMARKS setting
    int dxcc, waja, jcc, jcg;
  } cases[] = {
      {"", 2, 2, 1, 1},   // every mark counts
      {"*", 2, 1, 0, 1},  // J and L do not
      {"L", 1, 1, 1, 0},  // JH1XYZ alone
      {"N", 0, 0, 0, 0},  // no card carries N as its receipt mark
  };
  for (const Case& c : cases) {
    const CAwardTally tally = cw::ConfirmedByKept(entries, CAwardMarks(c.marks), SmallCountryFile(), nullptr);
    EXPECT_EQ(tally.Confirmed(Award::kDxcc), c.dxcc) << c.marks;
    EXPECT_EQ(tally.Confirmed(Award::kWaja), c.waja) << c.marks;
    EXPECT_EQ(tally.Confirmed(Award::kJcc), c.jcc) << c.marks;
    EXPECT_EQ(tally.Confirmed(Award::kJcg), c.jcg) << c.marks;
  }
  const CAwardTally every = cw::ConfirmedByKept(entries, CAwardMarks(""), SmallCountryFile(), nullptr);
  EXPECT_TRUE(every.IsConfirmed(Award::kDxcc, 291));
  EXPECT_FALSE(every.IsConfirmed(Award::kDxcc, 230)) << "DL1ABC's contact is N-marked";
  EXPECT_TRUE(every.IsConfirmed(Award::kJcc, 1001));
  EXPECT_TRUE(every.IsConfirmed(Award::kJcg, 20001));
  EXPECT_FALSE(every.IsConfirmed(Award::kWaja, 1)) << "7K1ZZZ's contact is N-marked";

  std::atomic<bool> giveUp{true};
  const CAwardTally givenUp = cw::ConfirmedByKept(entries, CAwardMarks(""), SmallCountryFile(), &giveUp);
  EXPECT_EQ(givenUp.Confirmed(Award::kDxcc), 0);
}

// Through the front the search and the find box use: reckoned after a Read
// of the whole log only, and forgotten by Clear.
TEST(UnlistedContactsAwards, ReckonedAfterAReadOfTheWholeLogOnly) {
  cw::CUnlistedContacts contacts;
  KeepSmallLog(contacts);
  contacts.Read(10, 16, true);
  contacts.WaitForAwards();
  EXPECT_TRUE(contacts.WholeLogRead());
  EXPECT_EQ(contacts.ConfirmedAwards(), nullptr) << "no country file given";

  contacts.CountAwards(&SmallCountryFile, "*");
  const struct {
    int first;
    bool wholeLog;
  } reads[] = {{1, true}, {5, false}};
  for (const auto& read : reads) {
    contacts.Clear();
    KeepSmallLog(contacts);
    contacts.Read(read.first, 16, read.wholeLog);
    contacts.WaitForAwards();
    EXPECT_EQ(contacts.WholeLogRead(), read.wholeLog);
    const CAwardTally* confirmed = contacts.ConfirmedAwards();
    ASSERT_EQ(confirmed != nullptr, read.wholeLog) << read.first;
    if (confirmed == nullptr) continue;
    EXPECT_EQ(contacts.AwardCountries(), &SmallCountryFile());
    EXPECT_EQ(confirmed->Confirmed(Award::kDxcc), 2);
    EXPECT_EQ(confirmed->Confirmed(Award::kJcg), 1);
    EXPECT_EQ(confirmed->Confirmed(Award::kJcc), 0) << "AWARDMARKS=* leaves J and L unconfirmed";
  }
  contacts.Clear();
  EXPECT_FALSE(contacts.WholeLogRead());
  EXPECT_EQ(contacts.ConfirmedAwards(), nullptr);
}

}  // namespace
