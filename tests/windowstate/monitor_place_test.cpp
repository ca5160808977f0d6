// A kept place whose title bar is on no monitor moves onto the nearest one.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "rect_text.h"
#include "windowstate/monitor_place.h"

namespace {

constexpr int kTitleBar = 30;
// The primary monitor with a taskbar along its bottom, a second one to its right.
const cw::MonitorArea kPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
const cw::MonitorArea kRight{{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}};

struct MonitorCase {
  const char* name;
  RECT window;
  std::vector<cw::MonitorArea> monitors;
  RECT expected;
};
void PrintTo(const MonitorCase& c, std::ostream* os) { *os << c.name; }

class MonitorPlaceTest : public ::testing::TestWithParam<MonitorCase> {};

TEST_P(MonitorPlaceTest, TitleBarEndsOnAMonitor) {
  const MonitorCase& c = GetParam();
  const RECT place = cw::MoveOntoAMonitor(c.window, kTitleBar, c.monitors);
  EXPECT_EQ(cwtest::RectText(place), cwtest::RectText(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MonitorPlaceTest,
    ::testing::Values(
        MonitorCase{"OnThePrimary", {100, 100, 1018, 647}, {kPrimary, kRight}, {100, 100, 1018, 647}},
        MonitorCase{"OnTheSecond", {2000, 50, 2918, 597}, {kPrimary, kRight}, {2000, 50, 2918, 597}},
        // Only the corner of the title bar shows: the operator can still drag it.
        MonitorCase{"TitleBarPartlyOn", {-900, -20, 18, 527}, {kPrimary}, {-900, -20, 18, 527}},
        // The second monitor was removed: onto the primary's work area, on its right edge.
        MonitorCase{"OnARemovedMonitor", {2000, 50, 2918, 597}, {kPrimary}, {1002, 50, 1920, 597}},
        // The body shows, the title bar is above the screen.
        MonitorCase{"TitleBarAboveTheScreen", {100, -200, 1018, 347}, {kPrimary, kRight}, {100, 0, 1018, 547}},
        // Far below: up to the taskbar's edge, not under it.
        MonitorCase{"BelowTheScreen", {100, 5000, 1018, 5547}, {kPrimary, kRight}, {100, 493, 1018, 1040}},
        MonitorCase{"NearestOfTwo", {4000, 100, 4918, 647}, {kPrimary, kRight}, {2282, 100, 3200, 647}},
        MonitorCase{"LargerThanTheWorkArea", {-5000, -5000, -2000, -3000}, {kPrimary}, {0, 0, 1920, 1040}},
        MonitorCase{"NoMonitorsToGoBy", {-5000, 0, -4082, 547}, {}, {-5000, 0, -4082, 547}}),
    [](const ::testing::TestParamInfo<MonitorCase>& info) { return std::string(info.param.name); });

}  // namespace
