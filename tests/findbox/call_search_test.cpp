// Finding a row by call: the byte rule of the match, and the walk over a real
// list view in its current order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "findbox/call_search.h"
#include "res/messages.h"
#include "test_list_host.h"

namespace {

// One row of the match's tables: whether call begins with typed.
struct StartsWithCase {
  const char* call;
  const char* typed;
  bool matches;
};

template <std::size_t N>
void ExpectStartsWith(const StartsWithCase (&cases)[N]) {
  for (const StartsWithCase& c : cases) {
    EXPECT_EQ(cw::CallStartsWith(c.call, c.typed), c.matches) << "'" << c.call << "' begins with '" << c.typed << "'";
  }
}

TEST(CallStartsWith, AsciiLettersFoldOtherBytesCompareExactly) {
  const StartsWithCase cases[] = {
      {"JA1ABC", "", true},
      {"JA1ABC", "JA1", true},
      {"JA1ABC", "ja1a", true},  // lower case typed
      {"ja1abc", "JA1A", true},
      {"JA1ABC", "JA1ABC", true},
      {"JA1ABC", "JA1ABCD", false},  // longer than the call
      {"JA1ABC", "JA2", false},
      {"JA1ABC/P", "ja1abc/p", true},  // "/" compares as itself
      {"JA1ABC/P", "JA1ABC/", true},
      {"JA1ABC", "JA1ABC/", false},
      {"W1AW", "w1aw", true},
      {"JA1-1", "JA1_1", false},  // no folding beyond letters
      {"JA1@", "JA1`", false},    // 0x40 and 0x60 are no letters
      // Double-byte characters: "ア" is 0x83 0x41, "ャ" 0x83 0x83; "チ" 0x83 0x60.
      // The second byte 0x41 ("A") must not fold to match 0x61 ("a").
      {"アイウ", "ア", true},
      {"アイウ", "アイ", true},
      {"\x83\x41", "\x83\x61", false},
      {"\x83\x61", "\x83\x41", false},
      {"チ", "チ", true},
      {"チ", "ア", false},
      {"山田", "山", true},
      {"山田", "田", false},
      {"\x83\x41", "\x83\x81", false},  // a trail byte in the range of full-width letters: no folding
      {"\x83\x82" "0", "\x83\x82\x82\x4F", true},  // "モ" then a full-width "０"
      {"\x83\x82" "O", "\x83\x82\x82\x4F", false},
      {"\x83", "\x83", true},        // a lone lead byte typed so far
      {"\x83\x41", "\x83", true},
  };
  ExpectStartsWith(cases);
}

// Full-width text that reaches the box (pasted, say) matches the half-width call.
TEST(CallStartsWith, FullWidthLettersDigitsAndSlashMatchTheirHalfWidthForms) {
  const StartsWithCase cases[] = {
      {"JA1ABC", "ＪＡ１ＡＢＣ", true},
      {"JA1ABC", "ｊａ１", true},  // full-width small letters fold in case too
      {"JA1ABC", "JA１Ａbc", true},  // mixed as a paste may leave it
      {"JA1ABC/P", "ＪＡ１ＡＢＣ／Ｐ", true},
      {"JA1ABC/1", "JA1ABC／１", true},
      {"ＪＡ１", "ja1", true},  // a full-width call in the log meets the half-width one typed
      {"ＪＡ１", "ｊａ１", true},
      {"JA1ABC", "ＪＡ２", false},
      {"JA1ABC", "ＪＡ１ＡＢＣＤ", false},  // longer than the call
      {"JA1-1", "JA1－1", false},  // only letters, digits and "/" fold
      {"JA1*", "JA1＊", false},
      {"JA1 ", "JA1　", false},
      {"JA1", "ＪＡ\x82", false},  // a lone lead byte typed so far still matches itself only
      {"ＪＡ１", "ＪＡ\x82", true},
  };
  ExpectStartsWith(cases);
}

// The folded form indexes calls that the find box must match as it matches
// rows: over every pair of a table of calls, the folded forms begin with one
// another exactly when CallStartsWith says so (which also makes them equal
// exactly when each begins with the other). Any widening of the folding must
// hold for both.
TEST(FoldCall, AgreesWithCallStartsWithOverEveryPair) {
  const char* calls[] = {"",       "JA1ABC", "ja1abc", "JA1AB",  "Ja1",    "JA1ABC/P", "ja1abc/p", "W1AW",
                         "JA1-1",  "JA1_1",  "JA1@",   "JA1`",   "アイウ", "ア",       "\x83\x41", "\x83\x61",
                         "\x83",   "山田",   "ＪＡ１", "ｊａ１", "JA1",    "ＪＡ１ＡＢＣ", "JA1ABC／P", "７K1ABC"};
  for (const char* a : calls) {
    char foldedA[64];
    cw::FoldCall(a, foldedA);
    for (const char* b : calls) {
      char foldedB[64];
      cw::FoldCall(b, foldedB);
      const bool keyBegins = std::string(foldedA).compare(0, std::strlen(foldedB), foldedB) == 0;
      EXPECT_EQ(keyBegins, cw::CallStartsWith(a, b)) << "'" << a << "' and '" << b << "'";
    }
  }
}

TEST(IsLeadByte, ShiftJisLeadByteRanges) {
  for (int byte : {0x81, 0x9F, 0xE0, 0xFC, 0x83, 0x88}) EXPECT_TRUE(cw::IsLeadByte(static_cast<unsigned char>(byte))) << byte;
  for (int byte : {0x00, 0x41, 0x7F, 0x80, 0xA0, 0xB1, 0xDF, 0xFD, 0xFF}) {
    EXPECT_FALSE(cw::IsLeadByte(static_cast<unsigned char>(byte))) << byte;  // half-width katakana too
  }
}

TEST(TickedStatusText, NamesTheCallAndTheTickedCount) {
  EXPECT_EQ(cw::TickedStatusText("JA1ABC", 12), "JA1ABC をチェックしました（チェック済み 12件）");
}

// ---- over a real list ----

class FindCallTest : public ::testing::Test {
 protected:
  // Rows whose "Call" cells hold the calls, "No" 1, 2, ... in order.
  void List(const std::vector<std::string>& calls) {
    for (std::size_t i = 0; i < calls.size(); ++i) host_.AddRow({std::to_string(i + 1), "", calls[i]});
  }
  cw::CallMatch Find(const char* typed, int firstRow = 0) { return cw::FindCall(host_.List(), typed, firstRow); }
  std::vector<int> Selected() {
    std::vector<int> rows;
    for (int row = host_.List().GetNextItem(-1, LVNI_SELECTED); row != -1;
         row = host_.List().GetNextItem(row, LVNI_SELECTED)) {
      rows.push_back(row);
    }
    return rows;
  }

  cwtest::TestListHost host_;
};

TEST_F(FindCallTest, FirstMatchInListOrderSkippingTickedRows) {
  List({"JA1AAA", "JH1XYZ", "JA1ABC", "JA1ABC", "JA1ABD", "W1AW"});
  struct Case {
    const char* typed;
    int firstRow;
    int row;
    bool allTicked;
  } cases[] = {
      {"JA1", 0, 0, false},     {"ja1ab", 0, 2, false},  {"JA1ABC", 3, 3, false},
      {"JA1ABC", 4, 2, false},  // wraps to the top
      {"W", 0, 5, false},       {"JA2", 0, -1, false},   {"JA1ABC", 99, 2, false},  // beyond the end: from the top
  };
  for (const Case& c : cases) {
    const cw::CallMatch match = Find(c.typed, c.firstRow);
    EXPECT_EQ(match.row, c.row) << c.typed << " from " << c.firstRow;
    EXPECT_EQ(match.allTicked, c.allTicked) << c.typed << " from " << c.firstRow;
  }

  host_.Tick(2);
  EXPECT_EQ(Find("JA1ABC").row, 3) << "the ticked first match is passed over";
  EXPECT_FALSE(Find("JA1ABC").allTicked);
  host_.Tick(3);
  const cw::CallMatch allTicked = Find("JA1ABC");
  EXPECT_EQ(allTicked.row, 2) << "every match ticked: the first of them";
  EXPECT_TRUE(allTicked.allTicked);
  EXPECT_EQ(Find("JA1ABC", 3).row, 3);
  EXPECT_EQ(Find("JA1AB").row, 4);
}

TEST_F(FindCallTest, EmptyListFindsNothing) {
  const cw::CallMatch match = Find("JA1");
  EXPECT_EQ(match.row, -1);
  EXPECT_FALSE(match.allTicked);
}

TEST_F(FindCallTest, DoubleByteCallsAndTheirNeighbours) {
  List({"\x83\x61X", "アマチュア", "JA1ア"});
  EXPECT_EQ(Find("\x83\x41").row, 1) << "a trail byte that looks like 'A' does not fold";
  EXPECT_EQ(Find("ja1ア").row, 2);
}

TEST_F(FindCallTest, SelectOnlyRowLeavesOneSelectedFocusedRow) {
  List({"JA1AAA", "JA1BBB", "JA1CCC", "JA1DDD"});
  host_.Select(0);
  host_.Select(3);
  cw::SelectOnlyRow(host_.List(), 2);
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  EXPECT_EQ(host_.List().GetNextItem(-1, LVNI_FOCUSED), 2);

  cw::SelectOnlyRow(host_.List(), -1);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(host_.List().GetNextItem(-1, LVNI_FOCUSED), -1);
}

TEST_F(FindCallTest, CountTickedRows) {
  List({"JA1AAA", "JA1BBB", "JA1CCC"});
  EXPECT_EQ(cw::CountTickedRows(host_.List()), 0);
  host_.Tick(0);
  host_.Tick(2);
  EXPECT_EQ(cw::CountTickedRows(host_.List()), 2);
}

}  // namespace
