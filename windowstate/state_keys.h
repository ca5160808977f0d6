#pragma once
// The settings keys of the main window's state, all in section Aplication of
// the settings file: its normal place and size, each column's width and the
// columns' display order. The place is the screen position itself; sizes
// and widths are pixels at 96 DPI.
#include <string>

namespace cw {

inline constexpr char kLeftKey[] = "LEFT";
inline constexpr char kTopKey[] = "TOP";
inline constexpr char kWidthKey[] = "WIDTH";
// The file's own spelling, kept so that existing files read the same.
inline constexpr char kHeightKey[] = "HIGHT";
// The columns' display order: the column indices left to right, separated by commas.
inline constexpr char kColumnOrderKey[] = "ORDER";

// The key of a list column's width: "COLUMN" and the column index, e.g. "COLUMN2".
std::string ColumnWidthKey(int column);

}  // namespace cw
