/*
 * Appends the column index in decimal, unpadded, to one fixed prefix.
 */
#include "windowstate/state_keys.h"

namespace cw {

namespace {
constexpr char kColumnWidthKey[] = "COLUMN";
}  // namespace

std::string ColumnWidthKey(int column) { return kColumnWidthKey + std::to_string(column); }

}  // namespace cw
