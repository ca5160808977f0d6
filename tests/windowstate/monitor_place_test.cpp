// A kept place whose title bar cannot be grabbed moves into the nearest work area.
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
const cw::MonitorArea kPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96};
const cw::MonitorArea kRight{{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, 96};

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
        // 40 pixels of the title bar's width show: the operator can still drag it.
        MonitorCase{"FortyPixelsShow", {-878, 100, 40, 647}, {kPrimary}, {-878, 100, 40, 647}},
        MonitorCase{"OnePixelShows", {1919, 100, 2837, 647}, {kPrimary}, {1002, 100, 1920, 647}},
        // A window narrower than 40 pixels shows its whole width.
        MonitorCase{"NarrowWindowWhollyOn", {100, 100, 130, 300}, {kPrimary}, {100, 100, 130, 300}},
        // The top of the title bar above the screen: it cannot be grabbed whole.
        MonitorCase{"TitleBarPartlyAbove", {-900, -20, 18, 527}, {kPrimary}, {0, 0, 918, 547}},
        // On the monitor, but under the taskbar: up into the work area.
        MonitorCase{"TitleBarUnderTheTaskbar", {100, 1050, 1018, 1597}, {kPrimary, kRight}, {100, 493, 1018, 1040}},
        MonitorCase{"TitleBarHalfUnderTheTaskbar", {100, 1020, 1018, 1567}, {kPrimary, kRight},
                    {100, 493, 1018, 1040}},
        // Across two monitors, the title bar on both.
        MonitorCase{"AcrossTwoMonitors", {1500, 100, 2418, 647}, {kPrimary, kRight}, {1500, 100, 2418, 647}},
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
