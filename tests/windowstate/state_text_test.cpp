// The main window's state as the settings file holds it: the figures written
// on close, and the place and the column widths read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "dpi/dpi_scale.h"
#include "rect_text.h"
#include "settings/setting_access.h"
#include "test_support.h"
#include "windowstate/state_text.h"
#include "windowstate/window_state.h"

namespace {

constexpr int kColumns = cw::kColumnCount;
constexpr int kIdentity[kColumns] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr int kDragged[kColumns] = {2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 11, 10};

using Entries = std::map<std::string, std::string>;

// ---- the figures written on close ----

struct WrittenCase {
  const char* name;
  RECT normal;
  int dpi;
  int width2;  // the Call column's width at dpi; the others are 60 * dpi / 96
  const int* order;
  Entries expected;  // every figure key but the other columns' widths, as the file holds it
  const char* orderText;
};
void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.name; }

class WrittenTextTest : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(WrittenTextTest, KeysInOrderWithFiguresAt96Dpi) {
  const WrittenCase& c = GetParam();
  cw::WindowState state{};
  state.normal = c.normal;
  state.dpi = c.dpi;
  for (int column = 0; column < kColumns; ++column) {
    state.widths[column] = column == 2 ? c.width2 : MulDiv(60, c.dpi, 96);
    state.order[column] = c.order[column];
  }
  const std::vector<cw::SettingsEntry> entries = cw::SettingsEntriesFor(state);

  std::vector<std::string> keys;
  for (const cw::SettingsEntry& entry : entries) keys.push_back(entry.key->name);
  EXPECT_EQ(keys, (std::vector<std::string>{"TOP", "LEFT", "WIDTH", "HIGHT", "COLUMN0", "COLUMN1", "COLUMN2",
                                            "COLUMN3", "COLUMN4", "COLUMN5", "COLUMN6", "COLUMN7", "COLUMN8",
                                            "COLUMN9", "COLUMN10", "COLUMN11"}));
  for (const cw::SettingsEntry& entry : entries) {
    EXPECT_EQ(entry.key->kind, cw::SettingKind::kFigure) << entry.key->name;
    const auto expected = c.expected.find(entry.key->name);
    EXPECT_EQ(std::to_string(entry.figure), expected != c.expected.end() ? expected->second : "60")
        << entry.key->name;
  }
  // ORDER follows the figures: the state's order itself.
  EXPECT_EQ(cw::OrderText(state.order, kColumns), c.orderText);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrittenTextTest,
    ::testing::Values(
        WrittenCase{"At96", {120, 80, 1120, 720}, 96, 150, kIdentity,
                    {{"TOP", "80"}, {"LEFT", "120"}, {"WIDTH", "1000"}, {"HIGHT", "640"}, {"COLUMN2", "150"}},
                    "0,1,2,3,4,5,6,7,8,9,10,11"},
        // A screen at 150%: sizes and widths divided by 1.5, the place as it is.
        WrittenCase{"At144", {180, 120, 1680, 1080}, 144, 225, kDragged,
                    {{"TOP", "120"}, {"LEFT", "180"}, {"WIDTH", "1000"}, {"HIGHT", "640"}, {"COLUMN2", "150"}},
                    "2,0,1,3,4,5,6,7,8,9,11,10"},
        // Figures that do not divide evenly round to the nearest pixel.
        WrittenCase{"At144Rounded", {1, 2, 1502, 1003}, 144, 226, kIdentity,
                    {{"TOP", "2"}, {"LEFT", "1"}, {"WIDTH", "1001"}, {"HIGHT", "667"}, {"COLUMN2", "151"}},
                    "0,1,2,3,4,5,6,7,8,9,10,11"},
        // A monitor left of and above the primary one.
        WrittenCase{"LeftOfThePrimaryAt120", {-1500, -300, -300, 500}, 120, 150, kIdentity,
                    {{"TOP", "-300"}, {"LEFT", "-1500"}, {"WIDTH", "960"}, {"HIGHT", "640"}, {"COLUMN2", "120"}},
                    "0,1,2,3,4,5,6,7,8,9,10,11"}),
    [](const ::testing::TestParamInfo<WrittenCase>& info) { return std::string(info.param.name); });

// ---- the place read on start ----

constexpr RECT kTemplatePlace{0, 0, 918, 547};

struct PlaceCase {
  const char* name;
  const char* left;
  const char* top;
  const char* width;
  const char* height;
  int dpi;
  RECT expected;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class PlaceReadTest : public ::testing::TestWithParam<PlaceCase> {};

// The place keys' texts as the program reads them: each figure within its key's bounds.
cw::StoredPlace Stored(const char* left, const char* top, const char* width, const char* height) {
  return cw::StoredPlace{cw::FigureOf(cw::kLeftKey, left), cw::FigureOf(cw::kTopKey, top),
                         cw::FigureOf(cw::kWidthKey, width), cw::FigureOf(cw::kHeightKey, height)};
}

TEST_P(PlaceReadTest, StoredSizesScaledThePlaceAsItIsTheOthersKept) {
  const PlaceCase& c = GetParam();
  const RECT place = cw::NormalPlaceAt(Stored(c.left, c.top, c.width, c.height), kTemplatePlace, c.dpi, c.dpi);
  EXPECT_EQ(cwtest::RectText(place), cwtest::RectText(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceReadTest,
    ::testing::Values(PlaceCase{"NoKeys", nullptr, nullptr, nullptr, nullptr, 96, kTemplatePlace},
                      PlaceCase{"EmptyKeys", "", "", "", "", 144, kTemplatePlace},
                      PlaceCase{"AllAt96", "120", "80", "1000", "640", 96, {120, 80, 1120, 720}},
                      PlaceCase{"AllAt144", "120", "80", "1000", "640", 144, {120, 80, 1620, 1040}},
                      PlaceCase{"SizeOnly", nullptr, nullptr, "1000", "640", 96, {0, 0, 1000, 640}},
                      PlaceCase{"PlaceOnly", "-1200", "30", nullptr, nullptr, 96, {-1200, 30, -282, 577}},
                      PlaceCase{"NoSizeIsNoSize", "10", "10", "0", "-5", 96, {10, 10, 928, 557}},
                      PlaceCase{"TextAsTheCWayReadsIt", "12px", "abc", "1000 wide", "640", 96, {12, 0, 1012, 640}},
                      PlaceCase{"LargestSizeKept", "0", "0", "16000", "16000", 96, {0, 0, 16000, 16000}},
                      PlaceCase{"SizeBeyondAnyWindowIsNoSize", "0", "0", "16001", "2000000", 96, {0, 0, 918, 547}},
                      PlaceCase{"DamagedFiguresCutShort", "-2147483648", "2147483647", "2147483647", "99999999999",
                                144, {-100000, 100000, -99082, 100547}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// ---- the place on monitors of different scales ----

// A laptop at 150% with its taskbar along the bottom, a monitor at 100% to its right.
const cw::MonitorArea kLaptop{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 144};
const cw::MonitorArea kMonitor{{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}, 96};
// The template's place as the dialog was made on the laptop.
constexpr RECT kTemplateAt144{0, 0, 1377, 821};

struct MonitorPlaceCase {
  const char* name;
  cw::StoredPlace stored;
  std::vector<cw::MonitorArea> monitors;
  RECT expected;
};
void PrintTo(const MonitorPlaceCase& c, std::ostream* os) { *os << c.name; }

class MonitorPlaceReadTest : public ::testing::TestWithParam<MonitorPlaceCase> {};

TEST_P(MonitorPlaceReadTest, SizedByTheDpiOfTheMonitorHoldingThePlace) {
  const MonitorPlaceCase& c = GetParam();
  const RECT place = cw::NormalPlaceOnMonitors(c.stored, kTemplateAt144, 144, c.monitors);
  EXPECT_EQ(cwtest::RectText(place), cwtest::RectText(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MonitorPlaceReadTest,
    ::testing::Values(
        MonitorPlaceCase{"OnTheMonitorAt100", Stored("2500", "100", "800", "500"), {kLaptop, kMonitor},
                         {2500, 100, 3300, 600}},
        MonitorPlaceCase{"OnTheLaptopAt150", Stored("100", "100", "800", "500"), {kLaptop, kMonitor},
                         {100, 100, 1300, 850}},
        // The template's size, made at 144 DPI, is the monitor's at 96.
        MonitorPlaceCase{"NoSizeOnTheMonitorAt100", Stored("2500", "100", nullptr, nullptr), {kLaptop, kMonitor},
                         {2500, 100, 3418, 647}},
        // Across the edge, more on the monitor than on the laptop.
        MonitorPlaceCase{"MostlyOnTheMonitor", Stored("1700", "100", "800", "500"), {kLaptop, kMonitor},
                         {1700, 100, 2500, 600}},
        MonitorPlaceCase{"OffEveryMonitorNearestTheLaptop", Stored("-3000", "100", "800", "500"),
                         {kLaptop, kMonitor}, {-3000, 100, -1800, 850}},
        MonitorPlaceCase{"NoMonitorsToGoBy", Stored("2500", "100", "800", "500"), {}, {2500, 100, 3700, 850}}),
    [](const ::testing::TestParamInfo<MonitorPlaceCase>& info) { return std::string(info.param.name); });

// The window closed at a place on either monitor opens there again, the same size on its screen.
TEST(MonitorPlaceReadTest, ClosedOnEitherMonitorReopensThere) {
  for (const cw::MonitorArea& monitor : {kLaptop, kMonitor}) {
    const RECT normal{monitor.monitor.left + 300, 200, monitor.monitor.left + 300 + cw::ScaleToDpi(900, monitor.dpi),
                      200 + cw::ScaleToDpi(600, monitor.dpi)};
    cw::WindowState state{};
    state.normal = normal;
    state.dpi = monitor.dpi;
    std::map<std::string, std::string> texts;
    for (const cw::SettingsEntry& entry : cw::SettingsEntriesFor(state)) {
      texts[entry.key->name] = std::to_string(entry.figure);
    }
    EXPECT_EQ(texts["WIDTH"], "900");
    const cw::StoredPlace stored = Stored(texts["LEFT"].c_str(), texts["TOP"].c_str(), texts["WIDTH"].c_str(),
                                          texts["HIGHT"].c_str());
    EXPECT_EQ(cwtest::RectText(cw::NormalPlaceOnMonitors(stored, kTemplateAt144, 144, {kLaptop, kMonitor})),
              cwtest::RectText(normal));
  }
}

// ---- column widths ----

TEST(ColumnWidth, OutOfRangeGivesTheDefaultZeroHidesAndNoneOverflows) {
  struct Case {
    const char* line;  // the Call column's line in a real settings file; its default is 94
    int dpi;
    int expected;
  };
  const Case cases[] = {
      {"COLUMN2=78", 96, 78},           {"COLUMN2=78", 144, 117},         {"COLUMN2=0", 144, 0},
      {"COLUMN2=-1", 96, 94},           {"COLUMN2=-100", 144, 141},       {"COLUMN2=4000", 96, 4000},
      {"COLUMN2=4001", 96, 94},         {"COLUMN2=2000000000", 144, 141}, {"COLUMN2=-2147483648", 96, 94},
      {"COLUMN2=2147483647", 480, 470}, {"COLUMN2=4000", 480, 20000},     {"COLUMN2=4294967296", 96, 94},
      {"COLUMN2=", 96, 94},             {"", 144, 141},                   {"COLUMN2=abc", 96, 0},
      {"COLUMN2= 150px ", 96, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.line + "\" at " + std::to_string(c.dpi));
    cwtest::ScratchFolder folder;
    cwtest::WriteFileBytes(folder.File("CardWatch.ini"), std::string("[Aplication]\r\n") + c.line + "\r\n");
    cw::CIniSettings settings(folder.File("CardWatch.exe").c_str());
    EXPECT_EQ(cw::StoredColumnWidth(settings, 2, c.dpi), c.expected);
  }
}

}  // namespace
