// Finding a row by call: the walk over a real list view in its current order
// (the byte rule of the match is tested in tests/callfold/).
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
