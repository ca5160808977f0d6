// The main window's state as settings text, and the place and order read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <ostream>
#include <string>

#include "dpi/dpi_scale.h"
#include "rect_text.h"
#include "windowstate/state_keys.h"
#include "windowstate/state_text.h"

namespace {

constexpr int kColumns = cw::kColumnCount;
constexpr int kIdentity[kColumns] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr int kDragged[kColumns] = {2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 11, 10};

using Entries = std::map<std::string, std::string>;

// ---- the text written on close ----

struct WrittenCase {
  const char* name;
  RECT normal;
  int dpi;
  int width2;  // the Call column's width at dpi; the others are 60 * dpi / 96
  const int* order;
  Entries expected;  // every key but the other columns' widths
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
  for (const cw::SettingsEntry& entry : entries) keys.push_back(entry.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"TOP", "LEFT", "WIDTH", "HIGHT", "COLUMN0", "COLUMN1", "COLUMN2",
                                            "COLUMN3", "COLUMN4", "COLUMN5", "COLUMN6", "COLUMN7", "COLUMN8",
                                            "COLUMN9", "COLUMN10", "COLUMN11", "ORDER"}));
  for (const cw::SettingsEntry& entry : entries) {
    const auto expected = c.expected.find(entry.key);
    EXPECT_EQ(entry.text, expected != c.expected.end() ? expected->second : "60") << entry.key;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrittenTextTest,
    ::testing::Values(
        WrittenCase{"At96", {120, 80, 1120, 720}, 96, 150, kIdentity,
                    {{"TOP", "80"}, {"LEFT", "120"}, {"WIDTH", "1000"}, {"HIGHT", "640"}, {"COLUMN2", "150"},
                     {"ORDER", "0,1,2,3,4,5,6,7,8,9,10,11"}}},
        // A screen at 150%: sizes and widths divided by 1.5, the place as it is.
        WrittenCase{"At144", {180, 120, 1680, 1080}, 144, 225, kDragged,
                    {{"TOP", "120"}, {"LEFT", "180"}, {"WIDTH", "1000"}, {"HIGHT", "640"}, {"COLUMN2", "150"},
                     {"ORDER", "2,0,1,3,4,5,6,7,8,9,11,10"}}},
        // Figures that do not divide evenly round to the nearest pixel.
        WrittenCase{"At144Rounded", {1, 2, 1502, 1003}, 144, 226, kIdentity,
                    {{"TOP", "2"}, {"LEFT", "1"}, {"WIDTH", "1001"}, {"HIGHT", "667"}, {"COLUMN2", "151"},
                     {"ORDER", "0,1,2,3,4,5,6,7,8,9,10,11"}}},
        // A monitor left of and above the primary one.
        WrittenCase{"LeftOfThePrimaryAt120", {-1500, -300, -300, 500}, 120, 150, kIdentity,
                    {{"TOP", "-300"}, {"LEFT", "-1500"}, {"WIDTH", "960"}, {"HIGHT", "640"}, {"COLUMN2", "120"},
                     {"ORDER", "0,1,2,3,4,5,6,7,8,9,10,11"}}}),
    [](const ::testing::TestParamInfo<WrittenCase>& info) { return std::string(info.param.name); });

// ---- ORDER ----

TEST(ColumnOrder, TextReadsBackAsTheSameOrder) {
  for (const int* order : {kIdentity, kDragged}) {
    int source[kColumns];
    std::copy(order, order + kColumns, source);
    const std::string text = cw::ColumnOrderText(source);
    int read[kColumns] = {};
    ASSERT_TRUE(cw::ParseColumnOrder(text.c_str(), read)) << text;
    EXPECT_TRUE(std::equal(std::begin(read), std::end(read), order)) << text;
  }
}

TEST(ColumnOrder, PermutationsAreTaken) {
  const struct {
    const char* text;
    int expected[kColumns];
  } cases[] = {
      {"11,10,9,8,7,6,5,4,3,2,1,0", {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {"2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 11, 10", {2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 11, 10}},
      {"\t0 ,1,2,3,4,5,6,7,8,9,10,11 ", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"00,01,2,3,4,5,6,7,8,9,10,11", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int read[kColumns] = {};
    ASSERT_TRUE(cw::ParseColumnOrder(c.text, read));
    EXPECT_TRUE(std::equal(std::begin(read), std::end(read), c.expected));
  }
}

TEST(ColumnOrder, AnythingButAPermutationIsIgnoredWhole) {
  const char* const cases[] = {
      "",
      "0,1,2,3,4,5,6,7,8,9,10",           // eleven
      "0,1,2,3,4,5,6,7,8,9,10,11,12",     // thirteen
      "0,1,2,3,4,5,6,7,8,9,10,11,",       // a trailing comma
      "0,1,2,3,4,5,6,7,8,9,10,10",        // one twice, one missing
      "1,2,3,4,5,6,7,8,9,10,11,12",       // beyond the last column
      "-0,1,2,3,4,5,6,7,8,9,10,11",       // a sign
      "0,1,2,3,4,5,6,7,8,9,10,011",       // three digits
      "0,1,2,3,4,5,6,7,8,9,10,4294967307", // 11 after a 32-bit wrap
      "0;1;2;3;4;5;6;7;8;9;10;11",        // another separator
      "0,1,2,3,4,5,6,7,8,9,10,11x",       // something after the last
      "0,1,,2,3,4,5,6,7,8,9,10",          // an empty field
      "0 1,2,3,4,5,6,7,8,9,10,11",        // two numbers in one field
  };
  for (const char* text : cases) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    int order[kColumns];
    std::copy(std::begin(kDragged), std::end(kDragged), order);
    EXPECT_FALSE(cw::ParseColumnOrder(text, order));
    EXPECT_TRUE(std::equal(std::begin(order), std::end(order), kDragged)) << "left as it was";
  }
  int order[kColumns] = {};
  EXPECT_FALSE(cw::ParseColumnOrder(nullptr, order));
}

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

cw::StoredPlace Stored(const char* left, const char* top, const char* width, const char* height) {
  return cw::StoredPlace{cw::StoredFigure(left), cw::StoredFigure(top), cw::StoredFigure(width),
                         cw::StoredFigure(height)};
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
    for (const cw::SettingsEntry& entry : cw::SettingsEntriesFor(state)) texts[entry.key] = entry.text;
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
    int stored;
    int dpi;
    int expected;
  };
  const Case cases[] = {
      {78, 96, 78},           {78, 144, 117},          {0, 144, 0},
      {-1, 96, 94},           {-100, 144, 141},        {4000, 96, 4000},
      {4001, 96, 94},         {2000000000, 144, 141},  {INT_MIN, 96, 94},
      {INT_MAX, 480, 470},    {4000, 480, 20000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cw::ColumnWidthAt(c.stored, 94, c.dpi), c.expected) << c.stored << " at " << c.dpi;
  }
}

}  // namespace
