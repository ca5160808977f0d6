// Pixel figures on scaled screens.
#include <gtest/gtest.h>

#include <climits>

#include "dpi/dpi_scale.h"

namespace {

TEST(ScaleToDpi, ExactAt96ScaledAndRoundedElsewhere) {
  struct Case {
    int value, dpi, scaled;
  } cases[] = {
      {78, 96, 78},   {37, 96, 37},   {0, 96, 0},     {60, 96, 60},    // 100%: every figure as it is
      {78, 144, 117}, {37, 144, 56},  {60, 144, 90},  {236, 144, 354}, // 150%: 37 * 1.5 = 55.5 rounds up
      {78, 120, 98},  {60, 120, 75},  {37, 192, 74},  {1, 144, 2},     // 125%, 200%
      {-3, 144, -5},  {0, 144, 0},
      // What a hand-edited settings file may hold stays as it is at 100%.
      {INT_MIN, 96, INT_MIN}, {INT_MAX, 96, INT_MAX}, {-1, 96, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(cw::ScaleToDpi(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
}

TEST(RescaleDpi, FromTheWidthsTheWindowHoldsNow) {
  EXPECT_EQ(cw::RescaleDpi(150, 144, 96), 100);
  EXPECT_EQ(cw::RescaleDpi(100, 96, 144), 150);
  EXPECT_EQ(cw::RescaleDpi(117, 144, 120), 98);
  EXPECT_EQ(cw::RescaleDpi(55, 96, 96), 55);
  // There and back again lands on the width it started from.
  for (int width = 0; width <= 400; ++width) EXPECT_EQ(cw::RescaleDpi(cw::RescaleDpi(width, 96, 144), 144, 96), width);
}

}  // namespace
