// Finding a row by call: the walk over a real list view in its current order
// (the byte rule of the match is tested in tests/callfold/).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "findbox/box_place.h"
#include "findbox/call_search.h"
#include "res/messages.h"
#include "test_list_host.h"

namespace {

TEST(IsLeadByte, ShiftJisLeadByteRanges) {
  for (int byte : {0x81, 0x9F, 0xE0, 0xFC, 0x83, 0x88}) EXPECT_TRUE(cw::IsLeadByte(static_cast<unsigned char>(byte))) << byte;
  for (int byte : {0x00, 0x41, 0x7F, 0x80, 0xA0, 0xB1, 0xDF, 0xFD, 0xFF}) {
    EXPECT_FALSE(cw::IsLeadByte(static_cast<unsigned char>(byte))) << byte;  // half-width katakana too
  }
}

// Whether the text typed is a row's whole call, and whether it finds the row
// as it is typed: letters in either case, full-width as half-width, portable
// and area suffixes (after "/" or the record's space) ignored on both sides.
TEST(TypedCall, WholeCallAndFindAsTyped) {
  const struct Case {
    const char* typed;
    const char* call;
    bool whole;
    bool finds;
  } cases[] = {
      {"W1AW", "W1AW", true, true},
      {"w1aw", "W1AW", true, true},
      {"Ｗ１ＡＷ", "W1AW", true, true},
      {"JA1", "JA1AR", false, true},  // a prefix finds, but is no call
      {"JA1ABC", "JA1ABCD", false, true},
      {"JA1ABCD", "JA1ABC", false, false},
      {"JF1MOG/P", "JF1MOG", true, true},  // the card's portable call, the list's cut
      {"JF1MOG /P", "JF1MOG", true, true},
      {"JF1MOG/", "JF1MOG", true, true},
      {"JF1MOG", "JF1MOG/P", true, true},  // a record holding the suffix without a space
      {"JF1MOG/M", "JF1MOG/P", true, true},
      {"JA1ABC/2", "JA1ABC", true, true},
      {"JF1MO/P", "JF1MOG", false, false},
      {"JD1/JA1ABC", "JD1/JA1ABC", true, true},
      {"JA1ABC", "JD1/JA1ABC", false, false},  // the prefix names another station
      {"JD1/JA1ABC", "JA1ABC", false, false},
      {"JD1/", "JD1/JA1ABC", false, true},
      {"W1AW/KH6", "W1AW", false, false},
  };
  for (const Case& c : cases) {
    const cw::CTypedCall typed(c.typed);
    EXPECT_EQ(typed.IsWholeCall(c.call), c.whole) << "'" << c.typed << "' against '" << c.call << "'";
    EXPECT_EQ(typed.Finds(c.call), c.finds) << "'" << c.typed << "' against '" << c.call << "'";
  }
}

// The box over a list that fills the work area, with the row found at the
// top, in the middle and at the bottom of the list.
TEST(PlaceBoxClearOf, KeepsOffTheRowWithinTheWorkArea) {
  const RECT work{0, 0, 1000, 700};
  constexpr int kGap = 4;
  const struct Case {
    const char* where;
    RECT box;  // 300 x 100 each
    RECT row;
    RECT place;
  } cases[] = {
      {"apart from the box: it stays", {300, 100, 600, 200}, {0, 400, 900, 416}, {300, 100, 600, 200}},
      {"at the top: below the row", {300, 30, 600, 130}, {0, 40, 900, 56}, {300, 60, 600, 160}},
      {"in the middle: below the row", {300, 300, 600, 400}, {0, 350, 900, 366}, {300, 370, 600, 470}},
      {"at the bottom: above the row", {300, 600, 600, 700}, {0, 650, 900, 666}, {300, 546, 600, 646}},
      {"beyond the right edge: back within it", {800, 30, 1100, 130}, {0, 40, 900, 56}, {700, 60, 1000, 160}},
      {"no room above or below: the larger side, on the screen", {300, 0, 600, 100}, {0, 10, 900, 690},
       {300, 600, 600, 700}},
  };
  for (const Case& c : cases) {
    const RECT placed = cw::PlaceBoxClearOf(c.box, c.row, work, kGap);
    EXPECT_EQ(placed.left, c.place.left) << c.where;
    EXPECT_EQ(placed.top, c.place.top) << c.where;
    EXPECT_EQ(placed.right, c.place.right) << c.where;
    EXPECT_EQ(placed.bottom, c.place.bottom) << c.where;
  }
}

// ---- over a real list ----

class FindCallTest : public ::testing::Test {
 protected:
  // Rows whose "Call" cells hold the calls, "No" 1, 2, ... in order.
  void List(const std::vector<std::string>& calls) {
    for (std::size_t i = 0; i < calls.size(); ++i) host_.AddRow({std::to_string(i + 1), "", calls[i]});
  }
  cw::CallMatch Find(const char* typed, int firstRow = 0) {
    return cw::SearchCalls(host_.List(), cw::CTypedCall(typed), firstRow).match;
  }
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

TEST_F(FindCallTest, PortableCallFindsTheRowOfItsStation) {
  List({"JF1MOA", "JF1MOG", "JF1MOGA"});
  for (const char* typed : {"JF1MOG/P", "jf1mog /p", "JF1MOG/2"}) EXPECT_EQ(Find(typed).row, 1) << typed;
}

// A station's open contacts: its unticked rows whose whole call is typed,
// top to bottom, whatever lies between them.
TEST_F(FindCallTest, OpenContactsOfOneTwoAndFiveContacts) {
  List({"W1AW", "JA1AR", "JA1ABC", "W1AWX", "JA1ABC/P", "K1ABC", "K1ABC", "K1ABC", "K1ABC", "JA1AR", "K1ABC"});
  host_.Tick(9);
  const struct Case {
    const char* typed;
    std::vector<int> rows;
  } cases[] = {
      {"W1AW", {0}},                  // one: W1AWX is another station
      {"JA1ABC", {2, 4}},             // two, one of them portable
      {"k1abc", {5, 6, 7, 8, 10}},    // five
      {"JA1AR", {1}},                 // the ticked one is done
      {"JA1", {}},                    // a prefix names no station
  };
  for (const Case& c : cases) EXPECT_EQ(cw::SearchCalls(host_.List(), cw::CTypedCall(c.typed)).openContacts, c.rows) << c.typed;
}

TEST_F(FindCallTest, TickedStatusNamesTheContact) {
  host_.AddRow({"   907", "", "W1AW", "21/06/01", "1200", "599", "599", "  14", "CW"});
  EXPECT_EQ(cw::TickedStatusText(host_.List(), 0, 12), "W1AW（No 907 21/06/01 14）にチェックを付けました（チェック済み 12件）");
}

}  // namespace
