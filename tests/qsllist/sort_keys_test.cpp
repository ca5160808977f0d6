// The kept sort texts against a real list's row count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qsllist/row_text.h"
#include "qsllist/sort_keys.h"
#include "test_list_host.h"

namespace {

class SortKeysTest : public ::testing::Test {
 protected:
  // Keeps rows 0 to count - 1 as the search does, every column: the Mode
  // text of row n is "M<n>", the No text "<n>".
  void KeepRows(int count) {
    for (int row = 0; row < count; ++row) {
      for (int column = 0; column < cw::kColumnCount; ++column) {
        const std::string text = (column == cw::kColMode ? "M" : "") + std::to_string(row);
        keys_.Keep(row, column, text.c_str());
      }
    }
  }
  // The list holds count rows (their texts do not matter here).
  void ListRows(int count) {
    host_.List().DeleteAllItems();
    for (int row = 0; row < count; ++row) host_.AddRow({std::to_string(row)});
  }
  bool Covers(int column) { return keys_.Covers(host_.List(), column); }

  cw::CSortKeys keys_;
  cwtest::TestListHost host_;
};

TEST_F(SortKeysTest, EmptyKeysCoverAnEmptyListOnly) {
  EXPECT_TRUE(Covers(cw::kColNo));
  ListRows(1);
  EXPECT_FALSE(Covers(cw::kColNo));
}

TEST_F(SortKeysTest, OnlyTheColumnsThatSortKeepTheirTexts) {
  KeepRows(3);
  ListRows(3);
  EXPECT_EQ(keys_.Rows(), 3);
  for (int column : {cw::kColNo, cw::kColFreq, cw::kColMode, cw::kColCode}) {
    EXPECT_EQ(keys_.Column(column).Rows(), 3u) << column;
    EXPECT_TRUE(Covers(column)) << column;
  }
  for (int column : {cw::kColQsl, cw::kColCall, cw::kColDate, cw::kColName, cw::kColQth}) {
    EXPECT_EQ(keys_.Column(column).Rows(), 0u) << column;
    EXPECT_FALSE(Covers(column)) << column;
  }
  EXPECT_STREQ(keys_.Column(cw::kColMode).Text(2), "M2");
}

TEST_F(SortKeysTest, DroppedRowsLeaveTheOthersCoveredWithTheirTexts) {
  KeepRows(5);
  keys_.Drop(1);
  keys_.Drop(3);
  ListRows(3);
  EXPECT_EQ(keys_.Rows(), 3);
  EXPECT_TRUE(Covers(cw::kColMode));
  EXPECT_STREQ(keys_.Column(cw::kColMode).Text(0), "M0");
  EXPECT_STREQ(keys_.Column(cw::kColMode).Text(4), "M4");
}

// The list back at the count the search kept, but two of its rows came
// another way: the keys know only three rows, so they do not cover it.
TEST_F(SortKeysTest, AsManyRowsAsKeptAfterADropAreNoCover) {
  KeepRows(5);
  keys_.Drop(0);
  keys_.Drop(4);
  ListRows(5);
  EXPECT_FALSE(Covers(cw::kColMode));
  ListRows(3);
  EXPECT_TRUE(Covers(cw::kColMode));
}

TEST_F(SortKeysTest, DroppingARowTwiceOrOneNeverKeptChangesNothing) {
  KeepRows(4);
  keys_.Drop(2);
  keys_.Drop(2);
  keys_.Drop(4);
  keys_.Drop(-1);
  EXPECT_EQ(keys_.Rows(), 3);
  ListRows(3);
  EXPECT_TRUE(Covers(cw::kColNo));
}

// A row id out of the search's order (a gap) is not a row of the keys.
TEST_F(SortKeysTest, RowsKeptOutOfOrderAreNotKept) {
  keys_.Keep(0, cw::kColNo, "0");
  keys_.Keep(2, cw::kColNo, "2");
  keys_.Keep(-1, cw::kColNo, "-1");
  EXPECT_EQ(keys_.Rows(), 1);
  EXPECT_EQ(keys_.Column(cw::kColNo).Rows(), 1u);
}

TEST_F(SortKeysTest, ClearForgetsEveryRow) {
  KeepRows(3);
  keys_.Clear();
  EXPECT_EQ(keys_.Rows(), 0);
  for (int column = 0; column < cw::kColumnCount; ++column) EXPECT_EQ(keys_.Column(column).Rows(), 0u);
  ListRows(3);
  EXPECT_FALSE(Covers(cw::kColNo));
  // Kept again from row 0 on, as the next search keeps them.
  KeepRows(3);
  EXPECT_TRUE(Covers(cw::kColNo));
  EXPECT_STREQ(keys_.Column(cw::kColNo).Text(0), "0");
}

}  // namespace
