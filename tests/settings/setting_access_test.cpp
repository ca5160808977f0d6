// The program's own keys: their table, the one parser of figures and orders,
// and the accessor over real INI files read through the profile API.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/decimal_text.h"
#include "settings/ini_settings.h"
#include "settings/program_keys.h"
#include "settings/setting_access.h"
#include "test_support.h"

namespace {

using cw::BeyondBounds;
using cw::CIniSettings;
using cw::FigureBounds;
using cw::SettingKey;
using cw::SettingKind;
using cwtest::ScratchFolder;
using Figure = std::optional<int>;

constexpr int kColumns = 12;
constexpr int kDefaultColumnWidths[kColumns] = {78, 37, 94, 78, 62, 40, 40, 68, 45, 63, 111, 236};
constexpr int kIdentity[kColumns] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// A valid order that differs from the identity, so a result left at its default cannot pass for
// one that was read.
constexpr int kDragged[kColumns] = {2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 11, 10};
constexpr char kProgramName[] = "CardWatch.exe";
constexpr char kSettingsName[] = "CardWatch.ini";
// The store's text buffer including the terminator, so 127 bytes of text fit. The limits of
// several keys below follow from it.
constexpr std::size_t kStoreBuffer = 128;

// A Shift-JIS character whose trail byte is the byte of "\".
constexpr char kTrailBackslash[] = "表";
// In code page 932 the character is the two bytes 95 5C, three with the terminator. Compiled to
// UTF-8 it would take four, and the folder tests would no longer contain the byte they are about.
static_assert(sizeof kTrailBackslash == 3 && kTrailBackslash[1] == '\\', "test sources must be compiled to CP932");

std::string FigureText(const Figure& figure) { return figure ? std::to_string(*figure) : "<none>"; }

// A store for a program in the scratch folder, so its settings file is there too.
struct StoreInFolder {
  // Must be declared before store, whose initialiser asks it for the program's path. Members are
  // destroyed in reverse, so the folder also outlasts the store.
  ScratchFolder folder;
  CIniSettings store{folder.File(kProgramName).c_str()};
  std::string SettingsFile() const { return folder.File(kSettingsName); }
};

// ---- the table ----

TEST(ProgramKeyTable, EveryKeyFindsItsOwnTemplateInSectionAplication) {
  for (const SettingKey* key : cw::kProgramKeys) {
    SCOPED_TRACE(key->name);
    // Starts at values that no found key can have, so a lookup that reports success without
    // filling in the place fails the next check.
    cw::SettingsKeyPlace place{-1, -1};
    ASSERT_TRUE(cw::LookUpSettingsKey(key->name, &place));
    EXPECT_EQ(0, place.section);
    // The first template that contains the name is the key's own: the name, then its default or nothing.
    const std::string keyTemplate = cw::kSettingsKeyTemplates[place.position];
    // The search from position 0 is a test for a prefix. The underscore matters: without it a
    // template that begins with COLUMN10 would pass as the one for COLUMN1.
    EXPECT_TRUE(keyTemplate == key->name || keyTemplate.rfind(std::string(key->name) + "_", 0) == 0) << keyTemplate;
  }
}

TEST(ProgramKeyTable, EveryKeyOnceInTheOrderOfTheSample) {
  std::vector<std::string> names;
  for (const SettingKey* key : cw::kProgramKeys) names.push_back(key->name);
  std::vector<std::string> expected = {"PATH", "DLLPATH", "TOP", "LEFT", "WIDTH", "HIGHT"};
  for (int column = 0; column < kColumns; ++column) expected.push_back("COLUMN" + std::to_string(column));
  // The twelve column keys stand between HIGHT and ORDER. The comparison is of whole vectors, so a
  // key added to the table must be added here at the same place.
  expected.insert(expected.end(), {"ORDER", "ADIFPATH", "LOGTZ", "AWARDMARKS"});
  EXPECT_EQ(expected, names);
  // The set drops repeated names, so equal sizes mean that each name occurs once.
  EXPECT_EQ(names.size(), std::set<std::string>(names.begin(), names.end()).size());
  EXPECT_EQ(kColumns, cw::kColumnWidthKeyCount);
}

// What each key takes: the rules the window state, the folder keys and the
// confirmation file have always read their keys by.
struct KeyRule {
  const SettingKey* key;
  SettingKind kind;
  // The two bounds and the rule for values beyond them are compared for figure keys only; rows of
  // other kinds hold placeholders.
  int least;
  int most;
  BeyondBounds beyond;
  Figure defaultFigure;
  // The longest text in bytes, without the terminator: 259 for the folder keys and 127 for those
  // limited by the store's buffer.
  std::size_t longest;
  // How many indices an order has; 0 for keys of the other kinds.
  int entries;
};

TEST(ProgramKeyTable, KindsBoundsDefaultsAndLongest) {
  constexpr auto kMissing = BeyondBounds::kMissing;
  constexpr auto kCut = BeyondBounds::kCut;
  // The two position keys are cut to the nearer bound, so a LEFT of 200000 becomes 100000. The
  // sizes and column widths count as missing instead, so a WIDTH of 0 gives no figure rather than
  // 1.
  std::vector<KeyRule> rules = {
      {&cw::kLogFolderKey, SettingKind::kText, 0, 0, kMissing, std::nullopt, MAX_PATH - 1, 0},
      {&cw::kLibraryFolderKey, SettingKind::kText, 0, 0, kMissing, std::nullopt, MAX_PATH - 1, 0},
      {&cw::kTopKey, SettingKind::kFigure, -100000, 100000, kCut, std::nullopt, kStoreBuffer - 1, 0},
      {&cw::kLeftKey, SettingKind::kFigure, -100000, 100000, kCut, std::nullopt, kStoreBuffer - 1, 0},
      {&cw::kWidthKey, SettingKind::kFigure, 1, 16000, kMissing, std::nullopt, kStoreBuffer - 1, 0},
      {&cw::kHeightKey, SettingKind::kFigure, 1, 16000, kMissing, std::nullopt, kStoreBuffer - 1, 0},
      {&cw::kColumnOrderKey, SettingKind::kOrder, 0, 0, kMissing, std::nullopt, kStoreBuffer - 1, kColumns},
      {&cw::kAdifFolderKey, SettingKind::kText, 0, 0, kMissing, std::nullopt, MAX_PATH - 1, 0},
      {&cw::kLogTimeZoneKey, SettingKind::kText, 0, 0, kMissing, std::nullopt, kStoreBuffer - 1, 0},
      {&cw::kAwardMarksKey, SettingKind::kText, 0, 0, kMissing, std::nullopt, kStoreBuffer - 1, 0},
  };
  for (int column = 0; column < kColumns; ++column) {
    rules.push_back({&cw::kColumnWidthKeys[column], SettingKind::kFigure, 0, 4000, kMissing,
                     kDefaultColumnWidths[column], kStoreBuffer - 1, 0});
  }
  // Ten rows and twelve column widths make 22. A key added to the table without a rule here stops
  // the test.
  ASSERT_EQ(std::size(cw::kProgramKeys), rules.size());
  for (const KeyRule& rule : rules) {
    SCOPED_TRACE(rule.key->name);
    EXPECT_EQ(rule.kind, rule.key->kind);
    EXPECT_EQ(rule.longest, rule.key->longest);
    EXPECT_EQ(rule.entries, rule.key->entries);
    // Compared as texts, so having no default and having the default 0 stay different.
    EXPECT_EQ(FigureText(rule.defaultFigure), FigureText(cw::DefaultFigure(*rule.key)));
    if (rule.kind == SettingKind::kFigure) {
      EXPECT_EQ(rule.least, rule.key->bounds.least);
      EXPECT_EQ(rule.most, rule.key->bounds.most);
      EXPECT_EQ(rule.beyond, rule.key->bounds.beyond);
    }
  }
}

TEST(ProgramKeyTable, TemplateFiguresAreTheStoresDefaults) {
  // The place keys' numbers serve the sample as an example only.
  EXPECT_EQ(100, cw::TemplateFigure(cw::kTopKey));
  EXPECT_EQ(100, cw::TemplateFigure(cw::kLeftKey));
  EXPECT_EQ(918, cw::TemplateFigure(cw::kWidthKey));
  EXPECT_EQ(547, cw::TemplateFigure(cw::kHeightKey));
  // A key whose template carries no number gives 0.
  EXPECT_EQ(0, cw::TemplateFigure(cw::kLogFolderKey));
  CIniSettings store("C:\\Tools\\CardWatch.exe");
  for (int column = 0; column < kColumns; ++column) {
    // FindKey comes first because DefaultOf takes no argument: it answers for the key that the
    // store found last.
    ASSERT_EQ(0, store.FindKey(cw::kColumnWidthKeys[column].name));
    EXPECT_EQ(store.DefaultOf(), cw::TemplateFigure(cw::kColumnWidthKeys[column])) << column;
  }
}

// ---- the one parser of figures ----

constexpr FigureBounds kWide{INT_MIN, INT_MAX, BeyondBounds::kMissing};
// The same range twice, once for each way of treating what lies beyond it: 1001 is no figure here
// and 1000 with the bounds below.
constexpr FigureBounds kThousand{-1000, 1000, BeyondBounds::kMissing};
constexpr FigureBounds kThousandCut{-1000, 1000, BeyondBounds::kCut};
// Leaves out 0, so a text without digits, which reads as 0, gives no figure under these bounds.
constexpr FigureBounds kPositive{1, 16000, BeyondBounds::kMissing};

struct FigureCase {
  const char* text;
  FigureBounds bounds;
  Figure expected;
};

// The cases follow the steps of reading: white space, one sign, digits up to the first other
// character, and the bounds last. That is why "abc" is 0 within wide bounds but no figure within 1
// to 16000.
TEST(ParseFigure, NumbersSignsSpacesOverflowJunkAndBounds) {
  // The cases below keep pointers into these two strings, which therefore have to live, unchanged,
  // until the loop has ended.
  const std::string nines(300, '9');
  const std::string minusNines = "-" + nines;
  // Some rows need care when edited. 4294967296 is 2 to the power of 32 and would wrap to 0, a
  // value inside the bounds, so only "no figure" shows that nothing wrapped. The literal "\x01"
  // "5" is in two parts because the escape would otherwise take in the 5.
  const FigureCase cases[] = {
      // Plain numbers.
      {"0", kWide, 0},
      {"42", kWide, 42},
      {"007", kWide, 7},
      {"1000", kThousand, 1000},
      // Signs: one, before the digits; a sign without digits is no number, which reads as 0.
      {"+5", kWide, 5},
      {"-7", kWide, -7},
      {"-0", kWide, 0},
      {"+-4", kWide, 0},
      {"--4", kWide, 0},
      {"- 3", kWide, 0},
      {"-", kWide, 0},
      // White space before the number; whatever follows it is passed over.
      {"  42", kWide, 42},
      {"\t\r\n\v\f-7x", kWide, -7},
      {" 12 ", kWide, 12},
      {"1 2", kWide, 1},
      // Junk: the C way, a text without digits reads as 0.
      {"abc", kWide, 0},
      {"12px", kWide, 12},
      {"1e9", kWide, 1},
      {"0x10", kWide, 0},
      {"3.9", kWide, 3},
      {"\x01" "5", kWide, 0},
      {"\xEF\xBC\x95", kWide, 0},
      {"５", kWide, 0},
      // Overflow: beyond every bound, never wrapped.
      {"2147483647", kWide, INT_MAX},
      {"-2147483648", kWide, INT_MIN},
      {"2147483648", kWide, std::nullopt},
      {"-2147483649", kWide, std::nullopt},
      {"4294967296", kWide, std::nullopt},
      {"4294967296", kThousand, std::nullopt},
      {"99999999999999999999", kWide, std::nullopt},
      {nines.c_str(), kThousand, std::nullopt},
      {nines.c_str(), kThousandCut, 1000},
      {minusNines.c_str(), kThousandCut, -1000},
      // Bounds: within them the figure; beyond them none, or the nearer bound.
      {"-1000", kThousand, -1000},
      {"1001", kThousand, std::nullopt},
      {"-1001", kThousand, std::nullopt},
      {"1001", kThousandCut, 1000},
      {"-1001", kThousandCut, -1000},
      {"2147483647", kThousandCut, 1000},
      {"0", kPositive, std::nullopt},
      {"abc", kPositive, std::nullopt},
      {"-5", kPositive, std::nullopt},
      {"1", kPositive, 1},
      {"16000", kPositive, 16000},
      {"16001", kPositive, std::nullopt},
      // Nothing at all is no figure, whatever the bounds.
      {"", kWide, std::nullopt},
      {"", kThousandCut, std::nullopt},
  };
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" within " + std::to_string(c.bounds.least) + ".." +
                 std::to_string(c.bounds.most));
    EXPECT_EQ(FigureText(c.expected), FigureText(cw::ParseFigure(c.text, c.bounds)));
  }
  // A null pointer is treated like the empty text: no figure, even under bounds that would
  // otherwise cut to the nearest value.
  EXPECT_EQ(std::nullopt, cw::ParseFigure(nullptr, kWide));
  EXPECT_EQ(std::nullopt, cw::ParseFigure(nullptr, kThousandCut));
}

// FigureOf adds the key's default to the parser. For column 2, "4001" is beyond 4000 and gives the
// default 94, but "abc" reads as 0, which is within the bounds and so stays 0. A key without a
// default gives no figure.
TEST(ParseFigure, KeysGiveTheirDefaultWhereTheTextGivesNoFigure) {
  const struct {
    const SettingKey* key;
    const char* text;
    Figure expected;
  } cases[] = {
      {&cw::kColumnWidthKeys[2], "150", 150},
      {&cw::kColumnWidthKeys[2], "", 94},
      {&cw::kColumnWidthKeys[2], "-1", 94},
      {&cw::kColumnWidthKeys[2], "4001", 94},
      {&cw::kColumnWidthKeys[2], "0", 0},
      {&cw::kColumnWidthKeys[2], "abc", 0},
      {&cw::kColumnWidthKeys[11], "99999999999", 236},
      {&cw::kTopKey, "", std::nullopt},
      {&cw::kTopKey, "abc", 0},
      {&cw::kTopKey, "-2147483648", -100000},
      {&cw::kLeftKey, "200000", 100000},
      {&cw::kWidthKey, "0", std::nullopt},
      {&cw::kHeightKey, "16001", std::nullopt},
      {&cw::kHeightKey, "640", 640},
      // Not a figure key: no figure, whatever the text.
      {&cw::kLogFolderKey, "12", std::nullopt},
      {&cw::kColumnOrderKey, "0", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key->name) + "=" + c.text);
    EXPECT_EQ(FigureText(c.expected), FigureText(cw::FigureOf(*c.key, c.text)));
  }
}

// The scan itself does not pass over white space: " 5" stops at once with no digits. Leading zeros
// count as digits and the sign does not, so "-07 " has the value -7, two digits and its end at
// offset 3.
TEST(ScanDecimal, SignDigitsAndWhereItStops) {
  const struct {
    const char* text;
    long long value;
    bool sign;
    std::size_t digits;
    std::size_t end;
  } cases[] = {
      {"12,3", 12, false, 2, 2},  {"-07 ", -7, true, 2, 3}, {"+", 0, true, 0, 1},
      {" 5", 0, false, 0, 0},     {"", 0, false, 0, 0},      {"x1", 0, false, 0, 0},
      {"4294967296", 4294967296LL, false, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const cw::DecimalScan scan = cw::ScanDecimal(c.text);
    EXPECT_EQ(c.value, scan.value);
    EXPECT_EQ(c.sign, scan.sign);
    EXPECT_EQ(c.digits, scan.digits);
    // The end is a pointer into the scanned text, turned into an offset here for comparison.
    EXPECT_EQ(c.end, static_cast<std::size_t>(scan.end - c.text));
  }
  const std::string many(1000, '9');
  const cw::DecimalScan scan = cw::ScanDecimal(many.c_str());
  // All digits are counted and passed over even after the value has stopped growing, so the end is
  // still the end of the number.
  EXPECT_EQ(many.size(), scan.digits);
  EXPECT_GT(scan.value, INT_MAX) << "saturates, never wraps";
}

// ---- orders ----

TEST(ParseOrder, TextReadsBackAsTheSameOrder) {
  // Writes an order as text and parses it again. The identity shows the plain case, and the
  // dragged order shows that no position is sorted or swapped on the way.
  for (const int* order : {kIdentity, kDragged}) {
    const std::string text = cw::OrderText(order, kColumns);
    int read[kColumns] = {};
    ASSERT_TRUE(cw::ParseOrder(text.c_str(), kColumns, read)) << text;
    EXPECT_TRUE(std::equal(std::begin(read), std::end(read), order)) << text;
  }
  EXPECT_EQ("2,0,1,3,4,5,6,7,8,9,11,10", cw::OrderText(kDragged, kColumns));
}

// Blanks and tabs around a number are accepted, and so is a leading zero as long as the index has
// no more digits than the largest one: "00" and "01" pass where the largest is 11.
TEST(ParseOrder, PermutationsAreTaken) {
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
    ASSERT_TRUE(cw::ParseOrder(c.text, kColumns, read));
    EXPECT_TRUE(std::equal(std::begin(read), std::end(read), c.expected));
  }
}

TEST(ParseOrder, AnythingButAPermutationIsIgnoredWhole) {
  // The rows differ from a valid order in one respect where they can, so that each rests on its
  // own rule. The row with an empty field still has twelve fields and cannot be refused by their
  // count; 4294967307 is 2 to the power of 32 plus 11 and would pass as 11 if it wrapped.
  const char* const cases[] = {
      "",
      "0,1,2,3,4,5,6,7,8,9,10",           // eleven
      "0,1,2,3,4,5,6,7,8,9,10,11,12",     // thirteen
      "0,1,2,3,4,5,6,7,8,9,10,11,",       // a trailing comma
      "0,1,2,3,4,5,6,7,8,9,10,10",        // one twice, one missing
      "1,2,3,4,5,6,7,8,9,10,11,12",       // beyond the last column
      "-0,1,2,3,4,5,6,7,8,9,10,11",       // a sign
      "+0,1,2,3,4,5,6,7,8,9,10,11",       // a plus sign
      "0,1,2,3,4,5,6,7,8,9,10,011",       // three digits
      "0,1,2,3,4,5,6,7,8,9,10,4294967307", // 11 after a 32-bit wrap
      "0;1;2;3;4;5;6;7;8;9;10;11",        // another separator
      "0,1,2,3,4,5,6,7,8,9,10,11x",       // something after the last
      "0,1,,2,3,4,5,6,7,8,9,10",          // an empty field
      "0 1,2,3,4,5,6,7,8,9,10,11",        // two numbers in one field
      "0,\v1,2,3,4,5,6,7,8,9,10,11",      // white space that is no blank
  };
  for (const char* text : cases) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    int order[kColumns];
    // Filled with a valid order beforehand. A parser that stored indices while it was still
    // checking would leave traces, which the comparison after the call finds.
    std::copy(std::begin(kDragged), std::end(kDragged), order);
    EXPECT_FALSE(cw::ParseOrder(text, kColumns, order));
    EXPECT_TRUE(std::equal(std::begin(order), std::end(order), kDragged)) << "left as it was";
  }
  int order[kColumns] = {};
  EXPECT_FALSE(cw::ParseOrder(nullptr, kColumns, order));
  // An order of no entries is refused too, although the empty text has no wrong index in it.
  EXPECT_FALSE(cw::ParseOrder("", 0, order));
}

TEST(ParseOrder, NoIndexLongerThanTheLargest) {
  int order[3] = {};
  EXPECT_TRUE(cw::ParseOrder("2,0,1", 3, order));
  EXPECT_EQ(2, order[0]);
  // The limit on digits depends on the number of entries: with three the largest index is 2, so
  // "02" is too long, while with twelve it would be accepted.
  EXPECT_FALSE(cw::ParseOrder("02,0,1", 3, order)) << "the largest index has one digit";
}

// ---- the accessor over a real settings file ----

TEST(SettingAccess, NoFileGivesTheDefaultsAndWritesNone) {
  StoreInFolder s;
  // Column widths have defaults of their own and therefore always give a figure here.
  for (int column = 0; column < kColumns; ++column) {
    EXPECT_EQ(kDefaultColumnWidths[column], cw::ReadFigure(s.store, cw::kColumnWidthKeys[column])) << column;
  }
  for (const SettingKey* key : {&cw::kTopKey, &cw::kLeftKey, &cw::kWidthKey, &cw::kHeightKey}) {
    // The place keys have no default: their template numbers, such as 918 for the width, must not
    // appear as if they had been set.
    EXPECT_EQ(std::nullopt, cw::ReadFigure(s.store, *key)) << key->name;
  }
  for (const SettingKey* key : {&cw::kLogFolderKey, &cw::kLibraryFolderKey, &cw::kAdifFolderKey, &cw::kLogTimeZoneKey}) {
    const cw::SettingText value = cw::ReadText(s.store, *key);
    EXPECT_EQ("", value.text) << key->name;
    EXPECT_FALSE(value.tooLong) << key->name;
  }
  int order[kColumns];
  std::copy(std::begin(kDragged), std::end(kDragged), order);
  EXPECT_FALSE(cw::ReadOrder(s.store, cw::kColumnOrderKey, order));
  EXPECT_TRUE(std::equal(std::begin(order), std::end(order), kDragged));
  // Checked last, after reads of all three kinds, so it covers each of them.
  EXPECT_FALSE(cwtest::FileExists(s.SettingsFile()));
}

TEST(SettingAccess, EveryKindFromTheFile) {
  StoreInFolder s;
  // The folder contains the bytes 95 5C 5C, a character whose second byte equals a backslash,
  // followed by a real one. Code that treated each byte as a character would see two separators.
  const std::string folder = std::string("C:\\") + kTrailBackslash + "\\ORIVEL";
  // COLUMN4 stands in another section and must not be found. The other values are chosen to meet
  // one reading rule each: junk after a number, spaces around it, a value beyond the bounds, and
  // an empty one.
  cwtest::WriteFileBytes(s.SettingsFile(),
                         "[List]\r\nCOLUMN4=300\r\n"
                         "[Aplication]\r\nTOP=-300\r\nLEFT=12px\r\nWIDTH=0\r\nHIGHT= 640 \r\n"
                         "COLUMN1=abc\r\nCOLUMN2=150\r\nCOLUMN3=-5\r\nCOLUMN5=4001\r\nCOLUMN6=\r\n"
                         "ORDER=2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 11, 10\r\nPATH=" + folder + "\r\n"
                         "LOGTZ=UTC\r\n");
  EXPECT_EQ(-300, cw::ReadFigure(s.store, cw::kTopKey));
  EXPECT_EQ(12, cw::ReadFigure(s.store, cw::kLeftKey));
  EXPECT_EQ(std::nullopt, cw::ReadFigure(s.store, cw::kWidthKey));
  EXPECT_EQ(640, cw::ReadFigure(s.store, cw::kHeightKey));
  // Columns 1 and 2 come from the file, the first as 0 because "abc" has no digits. Columns 3, 5
  // and 6 fall back to their defaults because -5 and 4001 are out of bounds and the last is empty.
  const int widths[kColumns] = {78, 0, 150, 78, 62, 40, 40, 68, 45, 63, 111, 236};
  for (int column = 0; column < kColumns; ++column) {
    EXPECT_EQ(widths[column], cw::ReadFigure(s.store, cw::kColumnWidthKeys[column])) << column;
  }
  int order[kColumns] = {};
  ASSERT_TRUE(cw::ReadOrder(s.store, cw::kColumnOrderKey, order));
  EXPECT_TRUE(std::equal(std::begin(order), std::end(order), kDragged));
  EXPECT_EQ(folder, cw::ReadText(s.store, cw::kLogFolderKey).text);
  EXPECT_EQ("", cw::ReadText(s.store, cw::kLibraryFolderKey).text);
  EXPECT_EQ("UTC", cw::ReadText(s.store, cw::kLogTimeZoneKey).text);
}

TEST(SettingAccess, WritesLandAsTheFileHoldsThemAndReadBack) {
  StoreInFolder s;
  const std::string folder = std::string("C:\\") + kTrailBackslash + "\\ORIVEL";
  // Seven writes of different kinds into one new file; the first one has to create the section as
  // well.
  EXPECT_TRUE(cw::WriteFigure(s.store, cw::kTopKey, -300));
  EXPECT_TRUE(cw::WriteFigure(s.store, cw::kColumnWidthKeys[2], 150));
  EXPECT_TRUE(cw::WriteFigure(s.store, cw::kColumnWidthKeys[5], 0));
  EXPECT_TRUE(cw::WriteOrder(s.store, cw::kColumnOrderKey, kDragged));
  EXPECT_TRUE(cw::WriteText(s.store, cw::kLogFolderKey, folder));
  EXPECT_TRUE(cw::WriteText(s.store, cw::kLogTimeZoneKey, "JST"));
  // A figure is written as it is, beyond its bounds too: the bounds are the reader's.
  EXPECT_TRUE(cw::WriteFigure(s.store, cw::kWidthKey, 20000));

  std::vector<std::string> lines;
  for (const std::string& line : cwtest::ReadLines(s.SettingsFile())) {
    // Empty lines are left out, so the comparison is about the entries and their order, which is
    // the order of the writes.
    if (!line.empty()) lines.push_back(line);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"[Aplication]", "TOP=-300", "COLUMN2=150", "COLUMN5=0",
                                             "ORDER=2,0,1,3,4,5,6,7,8,9,11,10", "PATH=" + folder, "LOGTZ=JST",
                                             "WIDTH=20000"}));
  EXPECT_EQ(-300, cw::ReadFigure(s.store, cw::kTopKey));
  EXPECT_EQ(150, cw::ReadFigure(s.store, cw::kColumnWidthKeys[2]));
  EXPECT_EQ(0, cw::ReadFigure(s.store, cw::kColumnWidthKeys[5]));
  // The 20000 is in the file but beyond the bound of 16000, so reading gives no figure.
  EXPECT_EQ(std::nullopt, cw::ReadFigure(s.store, cw::kWidthKey));
  int order[kColumns] = {};
  ASSERT_TRUE(cw::ReadOrder(s.store, cw::kColumnOrderKey, order));
  EXPECT_TRUE(std::equal(std::begin(order), std::end(order), kDragged));
  EXPECT_EQ(folder, cw::ReadText(s.store, cw::kLogFolderKey).text);
}

TEST(SettingAccess, TextsWholeUpToTheirLongest) {
  const struct {
    const SettingKey* key;
    std::size_t longest;
  } cases[] = {{&cw::kLogFolderKey, MAX_PATH - 1},
               {&cw::kLibraryFolderKey, MAX_PATH - 1},
               {&cw::kAdifFolderKey, MAX_PATH - 1},
               {&cw::kLogTimeZoneKey, kStoreBuffer - 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key->name);
    // Exactly as long as the key allows: three bytes for the drive and, for a folder key, 256 more
    // make 259.
    const std::string whole = "C:\\" + std::string(c.longest - 3, 'w');
    // Three bytes over the limit, one more than would be needed, so the cut made by the reader can
    // be told from the whole text.
    const std::string tooLong = whole + "xyz";
    // A new folder for each key, so no round sees the file of the one before.
    StoreInFolder s;
    cwtest::WriteFileBytes(s.SettingsFile(), "[Aplication]\r\n" + std::string(c.key->name) + "=" + whole + "\r\n");
    cw::SettingText value = cw::ReadText(s.store, *c.key);
    EXPECT_EQ(whole, value.text);
    EXPECT_FALSE(value.tooLong);

    cwtest::WriteFileBytes(s.SettingsFile(), "[Aplication]\r\n" + std::string(c.key->name) + "=" + tooLong + "\r\n");
    value = cw::ReadText(s.store, *c.key);
    EXPECT_TRUE(value.tooLong);
    // One byte beyond the limit is kept: for a folder key, 260 of the 262 bytes.
    EXPECT_EQ(tooLong.substr(0, c.longest + 1), value.text) << "its first longest + 1 bytes";

    // A text longer than the key holds is not written at all.
    const std::string before = cwtest::ReadFileBytes(s.SettingsFile());
    // Over the limit by a single byte, to test the boundary itself. The exact length is accepted
    // two lines further on.
    EXPECT_FALSE(cw::WriteText(s.store, *c.key, whole + "x"));
    EXPECT_EQ(before, cwtest::ReadFileBytes(s.SettingsFile()));
    EXPECT_TRUE(cw::WriteText(s.store, *c.key, whole));
    EXPECT_EQ(whole, cw::ReadText(s.store, *c.key).text);
  }
}

TEST(SettingAccess, FiguresAndOrdersAreReadFromTheirFirst127Bytes) {
  // As the store's own text buffer held them: what lies beyond is never seen.
  StoreInFolder s;
  std::string order = "2,0,1,3,4,5,6,7,8,9,11,10";
  // The order takes 25 bytes, so 102 tabs fill it up to 127 and "junk" begins just beyond. If it
  // were seen, the order would be refused; the tabs count as blanks after the last index.
  order += std::string(kStoreBuffer - 1 - order.size(), '\t') + "junk";
  cwtest::WriteFileBytes(s.SettingsFile(), "[Aplication]\r\nORDER=" + order + "\r\nCOLUMN2=" +
                                               std::string(kStoreBuffer - 1, '0') + "77\r\n");
  int read[kColumns] = {};
  ASSERT_TRUE(cw::ReadOrder(s.store, cw::kColumnOrderKey, read));
  EXPECT_TRUE(std::equal(std::begin(read), std::end(read), kDragged));
  // The first 127 bytes are zeros only. Read whole, the text would be 77, which is within the
  // bounds, so 0 proves the cut.
  EXPECT_EQ(0, cw::ReadFigure(s.store, cw::kColumnWidthKeys[2]));
}

TEST(SettingAccess, AKeyOfAnotherKindIsNeitherReadNorWritten) {
  StoreInFolder s;
  // Each value could be read as another kind, as in PATH=12. A refusal therefore comes from the
  // kind of the key and not from a text that does not parse.
  cwtest::WriteFileBytes(s.SettingsFile(), "[Aplication]\r\nPATH=12\r\nTOP=5\r\nORDER=0,1,2,3,4,5,6,7,8,9,10,11\r\n");
  const std::string before = cwtest::ReadFileBytes(s.SettingsFile());
  EXPECT_EQ(std::nullopt, cw::ReadFigure(s.store, cw::kLogFolderKey));
  EXPECT_EQ(std::nullopt, cw::ReadFigure(s.store, cw::kColumnOrderKey));
  EXPECT_EQ("", cw::ReadText(s.store, cw::kTopKey).text);
  int order[kColumns] = {};
  EXPECT_FALSE(cw::ReadOrder(s.store, cw::kTopKey, order));
  EXPECT_FALSE(cw::WriteFigure(s.store, cw::kLogFolderKey, 1));
  EXPECT_FALSE(cw::WriteText(s.store, cw::kTopKey, "1"));
  EXPECT_FALSE(cw::WriteOrder(s.store, cw::kLogFolderKey, kIdentity));
  // Covers the three refused writes together: none of them has changed a byte.
  EXPECT_EQ(before, cwtest::ReadFileBytes(s.SettingsFile()));
}

TEST(SettingAccess, WithoutASettingsPathReadsGiveDefaultsAndWritesFail) {
  ScratchFolder folder;
  // A program name of 128 letters and its extension leaves the store without a settings path,
  // which the next line confirms before the rest relies on it.
  CIniSettings store(folder.File(std::string(kStoreBuffer, 'n') + ".exe").c_str());
  ASSERT_STREQ("", store.Path());
  // Without a path, reading behaves as it does without a file, while writing reports failure
  // instead of success.
  EXPECT_EQ(236, cw::ReadFigure(store, cw::kColumnWidthKeys[11]));
  EXPECT_EQ(std::nullopt, cw::ReadFigure(store, cw::kTopKey));
  EXPECT_EQ("", cw::ReadText(store, cw::kLogFolderKey).text);
  EXPECT_FALSE(cw::ReadText(store, cw::kLogFolderKey).tooLong);
  EXPECT_FALSE(cw::WriteFigure(store, cw::kTopKey, 1));
  EXPECT_FALSE(cw::WriteText(store, cw::kLogFolderKey, "C:\\ORIVEL"));
  EXPECT_FALSE(cw::WriteOrder(store, cw::kColumnOrderKey, kIdentity));
}

// What the accessor gives for the figures of hand-edited and damaged files,
// whatever the platform's own reading of integers would make of them.
struct PlainFigure {
  // Must equal the name of one of the hand-edited files from the test support; a row whose name
  // matches none is passed over silently.
  const char* caseName;
  int column;
  int figure;
};
// Fixed numbers beside the comparison with the profile API, which alone would not notice if the
// parser changed on both sides. The rows for HugeNumbers are the defaults of columns 0 to 5.
constexpr PlainFigure kPlainFigures[] = {
    {"Signs", 0, 50},        {"Signs", 1, 37},        {"Signs", 2, 94},        {"Signs", 3, 0},
    {"Signs", 4, 0},         {"Signs", 5, 0},         {"HugeNumbers", 0, 78},  {"HugeNumbers", 1, 37},
    {"HugeNumbers", 2, 94},  {"HugeNumbers", 3, 78},  {"HugeNumbers", 4, 62},  {"HugeNumbers", 5, 40},
    {"KeyTwice", 3, 78},     {"OneHugeLine", 2, 94},  {"OneHugeLine", 3, 80},  {"OneHugeLine", 11, 236},
    {"MegabyteOfGarbage", 2, 94},
};

TEST(SettingAccess, HandEditedFilesReadAsTheirTextsThroughTheOneParser) {
  for (const cwtest::SettingsFileCase& c : cwtest::HandEditedSettingsFiles()) {
    SCOPED_TRACE(c.name);
    StoreInFolder s;
    cwtest::WriteFileBytes(s.SettingsFile(), c.bytes);
    const std::string path = s.SettingsFile();
    for (const SettingKey* key : cw::kProgramKeys) {
      SCOPED_TRACE(key->name);
      // The profile API's text, cut where the store's buffer cut it.
      char text[kStoreBuffer] = {};
      // The expected text is fetched independently of the accessor. The room of 128 bytes limits
      // it to 127, and a missing key gives the empty text, from which FigureOf makes the default.
      GetPrivateProfileStringA("Aplication", key->name, "", text, sizeof text, path.c_str());
      if (key->kind == SettingKind::kFigure) {
        EXPECT_EQ(FigureText(cw::FigureOf(*key, text)), FigureText(cw::ReadFigure(s.store, *key)));
      } else if (key->kind == SettingKind::kOrder) {
        int expected[kColumns] = {};
        int read[kColumns] = {};
        const bool parsed = cw::ParseOrder(text, kColumns, expected);
        EXPECT_EQ(parsed, cw::ReadOrder(s.store, *key, read));
        // Holds for refused orders as well: both arrays start as zeros and a refused text leaves
        // them so.
        EXPECT_TRUE(std::equal(std::begin(read), std::end(read), expected));
      } else {
        // Whole where the store's buffer holds it whole.
        const cw::SettingText value = cw::ReadText(s.store, *key);
        // A text of 127 bytes or more may have been cut in the buffer above, so only shorter ones
        // can be compared with it.
        if (!value.tooLong && value.text.size() < kStoreBuffer - 1) {
          EXPECT_EQ(value.text, text);
        }
      }
    }
    for (const PlainFigure& plain : kPlainFigures) {
      // Compared as strings, because two pointers to equal names need not be equal.
      if (std::string(plain.caseName) == c.name) {
        EXPECT_EQ(plain.figure, cw::ReadFigure(s.store, cw::kColumnWidthKeys[plain.column])) << plain.column;
      }
    }
    // After all keys have been read, the file must still be the same byte for byte, however
    // damaged it was.
    EXPECT_EQ(c.bytes, cwtest::ReadFileBytes(path)) << "reading never writes";
  }
}

}  // namespace
