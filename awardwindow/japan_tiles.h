#pragma once
// The map of Japan as a grid of tiles, one per prefecture in JARL's
// numbering, each where the prefecture lies: Hokkaido at the top right,
// Okinawa at the bottom left. Pure geometry, in grid cells; the window turns
// cells into dialog units.
#include <array>
#include <string>

namespace cw::awardwindow {

// The grid's size in cells.
inline constexpr int kMapColumns = 15;
inline constexpr int kMapRows = 12;

struct PrefectureTile {
  int prefecture;  // 1-47
  int column;      // left cell, 0 at the west
  int row;         // top cell, 0 at the north
  int width;       // in cells
  int height;
};

inline constexpr int kTileCount = 47;

// Every prefecture's tile, in JARL's order (01 北海道 first).
const std::array<PrefectureTile, kTileCount>& JapanTiles();

// The name a tile shows: the prefecture's name without 都, 府 or 県
// (北海道 stays whole), so that three characters fit a tile.
std::string TileLabel(int prefecture);

}  // namespace cw::awardwindow
