// The map's tile table: every prefecture once, each in the grid, none on
// another, Hokkaido at the top right and Okinawa at the bottom left.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "awards/award_keys.h"
#include "awardwindow/japan_tiles.h"

namespace {

using cw::awardwindow::JapanTiles;
using cw::awardwindow::kMapColumns;
using cw::awardwindow::kMapRows;
using cw::awardwindow::PrefectureTile;

// The table passes only if it forms an exact cover of numbers: no prefecture repeats, each lies in
// 1 to kPrefectureCount, and the count at the end matches, so none can be absent. Gaps in the grid
// are allowed.
TEST(JapanTiles, EveryPrefectureOnceInTheGridWithoutOverlaps) {
  std::set<int> prefectures;
  // 0 marks a free cell, which works because prefecture numbers start at 1.
  std::vector<std::vector<int>> owner(kMapRows, std::vector<int>(kMapColumns, 0));
  for (const PrefectureTile& tile : JapanTiles()) {
    EXPECT_TRUE(prefectures.insert(tile.prefecture).second) << "twice: " << tile.prefecture;
    EXPECT_GE(tile.prefecture, 1);
    EXPECT_LE(tile.prefecture, cw::awards::kPrefectureCount);
    // These bounds are ASSERTs because the loops below index owner with them; a tile outside the
    // grid must end the test before it writes past the vectors.
    ASSERT_GE(tile.width, 1);
    ASSERT_GE(tile.height, 1);
    ASSERT_GE(tile.column, 0);
    ASSERT_GE(tile.row, 0);
    ASSERT_LE(tile.column + tile.width, kMapColumns) << tile.prefecture;
    ASSERT_LE(tile.row + tile.height, kMapRows) << tile.prefecture;
    for (int row = tile.row; row < tile.row + tile.height; ++row) {
      for (int column = tile.column; column < tile.column + tile.width; ++column) {
        EXPECT_EQ(owner[row][column], 0) << tile.prefecture << " on " << owner[row][column];
        owner[row][column] = tile.prefecture;
      }
    }
  }
  EXPECT_EQ(prefectures.size(), static_cast<std::size_t>(cw::awards::kPrefectureCount));
}

TEST(JapanTiles, HokkaidoTopRightOkinawaBottomLeftTokyoEastOfOsaka) {
  // Tiles are taken by position, prefecture number less one; the ASSERTs below stop the test if
  // the table's order changes, before wrong tiles are compared.
  const auto& tiles = JapanTiles();
  const PrefectureTile& hokkaido = tiles[0];
  const PrefectureTile& tokyo = tiles[9];
  const PrefectureTile& osaka = tiles[24];
  const PrefectureTile& okinawa = tiles[46];
  ASSERT_EQ(hokkaido.prefecture, 1);
  ASSERT_EQ(tokyo.prefecture, 10);
  ASSERT_EQ(osaka.prefecture, 25);
  ASSERT_EQ(okinawa.prefecture, 47);
  // The comparisons admit equality because the loop also meets Hokkaido and Okinawa themselves.
  for (const PrefectureTile& tile : tiles) {
    EXPECT_LE(hokkaido.row, tile.row) << tile.prefecture;
    EXPECT_GE(hokkaido.column + hokkaido.width, tile.column + tile.width) << tile.prefecture;
    EXPECT_GE(okinawa.row, tile.row) << tile.prefecture;
    EXPECT_LE(okinawa.column, tile.column) << tile.prefecture;
  }
  EXPECT_GT(tokyo.column, osaka.column);
}

// Only the ending goes: 22 keeps both characters of 京都. A number that is no prefecture, such as 0,
// gives an empty label.
TEST(JapanTiles, LabelsLeaveOffTheEndingButHokkaidoStaysWhole) {
  EXPECT_EQ(cw::awardwindow::TileLabel(1), "北海道");
  EXPECT_EQ(cw::awardwindow::TileLabel(10), "東京");
  EXPECT_EQ(cw::awardwindow::TileLabel(22), "京都");
  EXPECT_EQ(cw::awardwindow::TileLabel(26), "和歌山");
  EXPECT_EQ(cw::awardwindow::TileLabel(46), "鹿児島");
  EXPECT_EQ(cw::awardwindow::TileLabel(0), "");
}

}  // namespace
