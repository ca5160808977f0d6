// The main window's state as settings text, and the place and order read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>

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
        // A screen at 150%: every figure divided by 1.5.
        WrittenCase{"At144", {180, 120, 1680, 1080}, 144, 225, kDragged,
                    {{"TOP", "80"}, {"LEFT", "120"}, {"WIDTH", "1000"}, {"HIGHT", "640"}, {"COLUMN2", "150"},
                     {"ORDER", "2,0,1,3,4,5,6,7,8,9,11,10"}}},
        // Figures that do not divide evenly round to the nearest pixel.
        WrittenCase{"At144Rounded", {1, 2, 1502, 1003}, 144, 226, kIdentity,
                    {{"TOP", "1"}, {"LEFT", "1"}, {"WIDTH", "1001"}, {"HIGHT", "667"}, {"COLUMN2", "151"},
                     {"ORDER", "0,1,2,3,4,5,6,7,8,9,10,11"}}},
        // A monitor left of and above the primary one.
        WrittenCase{"LeftOfThePrimaryAt120", {-1500, -300, -300, 500}, 120, 150, kIdentity,
                    {{"TOP", "-240"}, {"LEFT", "-1200"}, {"WIDTH", "960"}, {"HIGHT", "640"}, {"COLUMN2", "120"},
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

TEST_P(PlaceReadTest, StoredFiguresScaledTheOthersKept) {
  const PlaceCase& c = GetParam();
  const cw::StoredPlace stored{cw::StoredFigure(c.left), cw::StoredFigure(c.top), cw::StoredFigure(c.width),
                               cw::StoredFigure(c.height)};
  const RECT place = cw::NormalPlaceAt(stored, kTemplatePlace, c.dpi);
  EXPECT_EQ(cwtest::RectText(place), cwtest::RectText(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceReadTest,
    ::testing::Values(PlaceCase{"NoKeys", nullptr, nullptr, nullptr, nullptr, 96, kTemplatePlace},
                      PlaceCase{"EmptyKeys", "", "", "", "", 144, kTemplatePlace},
                      PlaceCase{"AllAt96", "120", "80", "1000", "640", 96, {120, 80, 1120, 720}},
                      PlaceCase{"AllAt144", "120", "80", "1000", "640", 144, {180, 120, 1680, 1080}},
                      PlaceCase{"SizeOnly", nullptr, nullptr, "1000", "640", 96, {0, 0, 1000, 640}},
                      PlaceCase{"PlaceOnly", "-1200", "30", nullptr, nullptr, 96, {-1200, 30, -282, 577}},
                      PlaceCase{"NoSizeIsNoSize", "10", "10", "0", "-5", 96, {10, 10, 928, 557}},
                      PlaceCase{"TextAsTheCWayReadsIt", "12px", "abc", "1000 wide", "640", 96, {12, 0, 1012, 640}},
                      PlaceCase{"DamagedFiguresCutShort", "-2147483648", "2147483647", "2147483647", "99999999999",
                                144, {-150000, 150000, 0, 300000}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
