// The country file's reader: on the build's copy of the real cty.csv, on
// small files that show each part of the form, and against a real log whose
// records name their countries.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "awards/country_file.h"
#include "awards_test_support.h"
#include "test_support.h"

namespace {

using cw::awards::CCountryFile;
using cw::awards::kNoEntity;

// DXCC numbers the cases name.
constexpr int kCanada = 1, kAlaska = 6, kAsiaticRussia = 15, kHawaii = 110, kUnitedStates = 291;
constexpr int kEuropeanRussia = 54, kChina = 318, kKorea = 137, kJapan = 339, kGermany = 230;
constexpr int kEngland = 223, kAustralia = 150, kNewZealand = 170, kFrance = 227, kItaly = 248;
constexpr int kBrazil = 108, kArgentina = 100, kSouthAfrica = 462, kOgasawara = 192, kTurkey = 390;
constexpr int kViennaCentre = 206, kScotland = 279, kUnitedNations = 289, kConwayReef = 489;
constexpr int kGuantanamo = 105, kMarianas = 166;

class RealCountryFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bytes_ = new std::string(cwtest::ReadFileBytes(awardstest::CountryFileCopy()));
    file_ = new CCountryFile();
    parsed_ = file_->Parse(bytes_->data(), bytes_->size());
  }
  static void TearDownTestSuite() {
    delete file_;
    delete bytes_;
  }
  void SetUp() override { ASSERT_TRUE(parsed_) << "the build's cty.csv: " << awardstest::CountryFileCopy(); }

  static std::string* bytes_;
  static CCountryFile* file_;
  static bool parsed_;
};
std::string* RealCountryFile::bytes_ = nullptr;
CCountryFile* RealCountryFile::file_ = nullptr;
bool RealCountryFile::parsed_ = false;

struct CallCase {
  const char* call;
  int entity;
};

TEST_F(RealCountryFile, OrdinaryPrefixes) {
  const CallCase cases[] = {
      {"JA1ABC", kJapan},         {"JH3XYZ", kJapan},        {"7K1ABC", kJapan},
      {"W1AW", kUnitedStates},    {"K1ABC", kUnitedStates},  {"N5XX", kUnitedStates},
      {"AA0A", kUnitedStates},    {"VE3XYZ", kCanada},       {"VA7ABC", kCanada},
      {"DL1ABC", kGermany},       {"DK0XX", kGermany},       {"G4ABC", kEngland},
      {"M0ABC", kEngland},        {"VK2ABC", kAustralia},    {"ZL1ABC", kNewZealand},
      {"UA9ABC", kAsiaticRussia}, {"RA0ABC", kAsiaticRussia}, {"UA3ABC", kEuropeanRussia},
      {"R1ABC", kEuropeanRussia}, {"BY1ABC", kChina},        {"HL1ABC", kKorea},
      {"DS2XYZ", kKorea},         {"F5ABC", kFrance},        {"I1ABC", kItaly},
      {"PY2ABC", kBrazil},        {"LU1ABC", kArgentina},    {"ZS6ABC", kSouthAfrica},
      {"KH6ABC", kHawaii},        {"KL7ABC", kAlaska},       {"JD1ABC", kOgasawara},
      {"KG4ABC", kGuantanamo},    {"KH0ABC", kMarianas},
  };
  for (const CallCase& c : cases) {
    EXPECT_EQ(c.entity, file_->EntityOf(c.call)) << c.call;
  }
}

TEST_F(RealCountryFile, WholeCallsWinOverPrefixes) {
  const CallCase cases[] = {
      // A US call the file places in Hawaii, with and without a suffix.
      {"AA2TT", kHawaii},
      {"AA2TT/P", kHawaii},
      {"4U1UN", kUnitedNations},
      {"3D2CR", kConwayReef},
      // Listed with its suffix: the entry as written.
      {"VE2EM/M", kCanada},
      // The file's own entry for a maritime mobile station outranks the /MM rule.
      {"N2NL/MM", kUnitedStates},
  };
  for (const CallCase& c : cases) {
    EXPECT_EQ(c.entity, file_->EntityOf(c.call)) << c.call;
  }
}

TEST_F(RealCountryFile, EntitiesOfTheOtherListCountUnderTheirNumber) {
  const CallCase cases[] = {
      {"IG9ABC", kItaly},   {"IT9ABC", kItaly},          {"TA1ABC", kTurkey},      {"TA2ABC", kTurkey},
      {"2M0BDR", kScotland}, {"4U1VIC", kViennaCentre},  {"GM4ABC", kScotland},
  };
  for (const CallCase& c : cases) {
    EXPECT_EQ(c.entity, file_->EntityOf(c.call)) << c.call;
  }
}

TEST_F(RealCountryFile, PortableForms) {
  const CallCase cases[] = {
      {"JA1ABC/KH6", kHawaii},   {"KH6/JA1ABC", kHawaii},   {"W1AW/VE3", kCanada},
      {"F/G3ABC", kFrance},      {"JD1/JA1ABC", kOgasawara}, {"JA1ABC/P", kJapan},
      {"JA1ABC/M", kJapan},      {"JA1ABC/QRP", kJapan},    {"JA1ABC/3", kJapan},
      {"JA1ABC/3/P", kJapan},    {"W1AW/4", kUnitedStates}, {"JA1ABC/", kJapan},
      {"JA1ABC/MM", kNoEntity},  {"W1AW/AM", kNoEntity},    {"JA1ABC/3/MM", kNoEntity},
      // The log may hold a space before the suffix, and lower case.
      {"JF1MOG /P", kJapan},     {"ja1abc/kh6", kHawaii},
      // A place that names no entity leaves the station's own.
      {"JA1ABC/Q1", kJapan},
  };
  for (const CallCase& c : cases) {
    EXPECT_EQ(c.entity, file_->EntityOf(c.call)) << c.call;
  }
}

TEST_F(RealCountryFile, CallsTheFilePlacesNowhere) {
  for (const char* call : {"", " ", "/", "Q1ABC", "0ABC", "1B1ABC", "/P", "#$%"}) {
    EXPECT_EQ(kNoEntity, file_->EntityOf(call)) << '"' << call << '"';
  }
  EXPECT_EQ(kNoEntity, file_->EntityOf(nullptr));
  // A text longer than any call is none, however it begins.
  const std::string longest = "JA1" + std::string(60, 'A');
  EXPECT_EQ(kJapan, file_->EntityOf(longest.c_str()));
  EXPECT_EQ(kNoEntity, file_->EntityOf((longest + "A").c_str()));
  // Characters no entry holds end the prefix there.
  EXPECT_EQ(kJapan, file_->EntityOf("JA-1ABC"));
  EXPECT_EQ(kNoEntity, file_->EntityOf("\x82\x60\x82\x60"));
}

TEST_F(RealCountryFile, NamesAndVersion) {
  const std::map<int, std::string> names = {
      {kJapan, "Japan"},
      {kUnitedStates, "United States"},
      {kHawaii, "Hawaii"},
      // The main entry's name, not its other-list entry's (European Turkey).
      {kTurkey, "Asiatic Turkey"},
      {kItaly, "Italy"},
      {kScotland, "Scotland"},
      // The Vienna centre's other-list entry counts for Austria.
      {kViennaCentre, "Austria"},
      {kNoEntity, ""},
      {99999, ""},
  };
  for (const auto& [dxcc, name] : names) EXPECT_EQ(name, file_->EntityName(dxcc)) << dxcc;

  const std::string& version = file_->Version();
  ASSERT_EQ(11u, version.size()) << version;
  EXPECT_EQ("VER", version.substr(0, 3));
  for (char c : version.substr(3)) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << version;
  EXPECT_NE(std::string::npos, bytes_->find("=" + version)) << "the version is the file's own entry";
  // The version is no call.
  EXPECT_EQ(kCanada, file_->EntityOf("VE3VER"));
  EXPECT_GT(file_->EntityCount(), 300u);
}

// ---- the form, on small files ----

TEST(CountryFileForm, OverridesOfEveryKindAreNotPartOfThePrefix) {
  CCountryFile file;
  const std::string text =
      "JA,Japan,339,AS,25,45,36.40,-138.38,-9.0,JA JR6(26)[44] JS6<26.2/-127.7>{AS}~-9.0~ =JA1ZZZ(25)[45];\n"
      "K,United States,291,NA,5,8,37.60,91.87,5.0,K W AA0(4)[7] =KL7XX/W7[6];\n";
  ASSERT_TRUE(file.Parse(text.data(), text.size()));
  EXPECT_EQ(339, file.EntityOf("JR6ABC"));
  EXPECT_EQ(339, file.EntityOf("JS6ABC"));
  EXPECT_EQ(339, file.EntityOf("JA1ZZZ"));
  EXPECT_EQ(291, file.EntityOf("AA0AA"));
  EXPECT_EQ(291, file.EntityOf("KL7XX/W7"));
}

TEST(CountryFileForm, LongestPrefixAndWholeCallWin) {
  CCountryFile file;
  const std::string text =
      "K,United States,291,NA,5,8,0,0,5.0,K N W;\n"
      "KH6,Hawaii,110,OC,31,61,0,0,10.0,KH6 =W1HI;\n"
      "KH7K,Kure Island,138,OC,31,61,0,0,11.0,KH7K;\n"
      "KH6b,Hawaii too,110,OC,31,61,0,0,10.0,KH7;\n"
      "*TA1,European Turkey,390,EU,20,39,0,0,-2.0,TA1;\n"
      "TA,Asiatic Turkey,390,AS,20,39,0,0,-2.0,TA;\n"
      "*XX9,Only other list,777,EU,1,1,0,0,0,XX9;\n";
  ASSERT_TRUE(file.Parse(text.data(), text.size()));
  const CallCase cases[] = {
      {"K1ABC", 291}, {"KH6ABC", 110}, {"KH7KA", 138}, {"KH7ABC", 110}, {"W1HI", 110}, {"W1HIA", 291},
      {"KH", 291},
  };
  for (const CallCase& c : cases) EXPECT_EQ(c.entity, file.EntityOf(c.call)) << c.call;
  EXPECT_EQ("Hawaii", file.EntityName(110)) << "the first main entry names the number";
  EXPECT_EQ("Asiatic Turkey", file.EntityName(390)) << "a main entry outranks an other-list one";
  EXPECT_EQ("Only other list", file.EntityName(777));
  EXPECT_EQ(390, file.EntityOf("TA1ABC"));
  EXPECT_EQ(777, file.EntityOf("XX9A"));
  EXPECT_EQ("", file.Version());
}

TEST(CountryFileForm, LineEndsCommasInNamesAndDamagedLines) {
  CCountryFile file;
  const std::string text =
      "\xEF\xBB\xBF"  // a byte order mark before the first line
      "3A,Monaco,260,EU,14,27,43.73,-7.40,-1.0,3A;\r\n"
      "not a line of the file\r\n"
      "XX,No number,,EU,1,1,0,0,0,XX;\r\n"
      "YY,Bad number,12a,EU,1,1,0,0,0,YY;\r\n"
      "VK9C,Cocos, Keeling Islands,38,OC,29,54,-12.15,-96.82,-6.5,AX9C VK9C =VER20991231;\r\n"
      "\r\n"
      "ZZ,Last line without an end,999,EU,1,1,0,0,0,ZZ";
  ASSERT_TRUE(file.Parse(text.data(), text.size()));
  EXPECT_EQ(260, file.EntityOf("3A2ABC"));
  EXPECT_EQ(38, file.EntityOf("VK9CA"));
  EXPECT_EQ("Cocos, Keeling Islands", file.EntityName(38));
  EXPECT_EQ(kNoEntity, file.EntityOf("XX1A"));
  EXPECT_EQ(kNoEntity, file.EntityOf("YY1A"));
  EXPECT_EQ(999, file.EntityOf("ZZ1A"));
  EXPECT_EQ("VER20991231", file.Version());
  EXPECT_EQ(3u, file.EntityCount());
}

TEST(CountryFileForm, BytesWithoutAnEntityHoldNothing) {
  CCountryFile file;
  const std::string good = "JA,Japan,339,AS,25,45,0,0,-9.0,JA =VER20230502;\n";
  ASSERT_TRUE(file.Parse(good.data(), good.size()));
  for (const std::string& bad : {std::string(), std::string("\n\n"), std::string("JA,Japan,339;\n"),
                                 std::string("<html><body>404</body></html>"), std::string(64, '\0')}) {
    EXPECT_FALSE(file.Parse(bad.data(), bad.size()));
    EXPECT_EQ(kNoEntity, file.EntityOf("JA1ABC"));
    EXPECT_EQ("", file.EntityName(339));
    EXPECT_EQ("", file.Version());
    EXPECT_EQ(0u, file.EntityCount());
    ASSERT_TRUE(file.Parse(good.data(), good.size()));
  }
  EXPECT_FALSE(file.Parse(nullptr, 0));
  // A second read replaces the first.
  const std::string other = "K,United States,291,NA,5,8,0,0,5.0,K;\n";
  ASSERT_TRUE(file.Parse(other.data(), other.size()));
  EXPECT_EQ(kNoEntity, file.EntityOf("JA1ABC"));
  EXPECT_EQ(291, file.EntityOf("K1ABC"));
}

// ---- a real log ----

// The log names each contact's country in its own words (in any case);
// where they differ from the country file's, the file's name for the same entity.
const std::map<std::string, std::string> kLogNameToFileName = {
    {"United States of America", "United States"},
    {"Germany", "Fed. Rep. of Germany"},
    {"Fed. Republic of Germany", "Fed. Rep. of Germany"},
    {"Macedonia", "North Macedonia"},
    {"Canary Is.", "Canary Islands"},
    {"UK Sov. Base Areas on Cyprus", "UK Base Areas on Cyprus"},
    {"Bosnia-Herzegovinia", "Bosnia-Herzegovina"},
    {"Slovakia", "Slovak Republic"},
    {"Moldavia", "Moldova"},
    {"Turkey", "Asiatic Turkey"},
    {"Madeira Is.", "Madeira Islands"},
    {"Balearic Is.", "Balearic Islands"},
    {"Saint Helena", "St. Helena"},
    {"Republic of South Africa", "South Africa"},
    {"Faroe Is.", "Faroe Islands"},
    {"Falkland Is.", "Falkland Islands"},
};

// The calls the file rightly places elsewhere than the log says.
const char* const kRightlyElsewhere[] = {
    // Kaliningrad is R2F and R2K alone today; Perm (RA9F, UA9F) and R7 count
    // as European Russia; UA0JL/6 works from European Russia.
    "R2AB", "R2AT", "R2DX", "R2EAA", "RM2U", "RT2T", "R7GA", "RA9FGW", "RA9FHM", "UA9FFF", "UA0JL/6",
    // Special calls the file places by their entries.
    "GB2VCB", "GB4SWF", "IY0GM", "NP3D", "CR3A", "CR3L",
    // The log's own slips: a Spanish call as Germany, the Balearics as Spain,
    // St. Helena as Indonesia, Curacao under its old name, a deleted entity.
    "EA3DME", "EA6TT", "ZD7FT", "PJ2T", "DF9GH/M",
    // Maritime mobile: no entity.
    "UT1FG/MM", "RZ6DD/MM",
};

std::string Folded(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST_F(RealCountryFile, PlacesTheRealLogsCallsInTheCountriesItNames) {
  const std::string path = awardstest::RealLogCopy();
  if (!cwtest::FileExists(path)) GTEST_SKIP() << "no real log at " << path;
  std::map<std::string, int> numberOfName;
  for (int dxcc = 1; dxcc < 1000; ++dxcc) {
    if (!file_->EntityName(dxcc).empty()) numberOfName[Folded(file_->EntityName(dxcc))] = dxcc;
  }
  const std::vector<awardstest::NamedContact> contacts = awardstest::ReadNamedContacts(cwtest::ReadFileBytes(path));
  int compared = 0;
  std::string differing;
  for (const awardstest::NamedContact& contact : contacts) {
    if (contact.call.empty() || contact.country.empty()) continue;
    ++compared;
    std::string name = Folded(contact.country);
    for (const auto& [logName, fileName] : kLogNameToFileName) {
      if (Folded(logName) == name) name = Folded(fileName);
    }
    const auto named = numberOfName.find(name);
    const int expected = named == numberOfName.end() ? kNoEntity : named->second;
    const int placed = file_->EntityOf(contact.call.c_str());
    if (placed == expected) continue;
    bool rightly = false;
    for (const char* call : kRightlyElsewhere) rightly = rightly || contact.call == call;
    if (!rightly) differing += contact.call + " " + contact.country + " -> " + file_->EntityName(placed) + "\n";
  }
  EXPECT_GT(compared, 3000);
  EXPECT_EQ("", differing);
}

}  // namespace
