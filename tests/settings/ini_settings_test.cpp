// The settings store against real INI files read through the profile API.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "framework/decimal_text.h"
#include "settings/ini_settings.h"
#include "test_support.h"

namespace {

using cw::CIniSettings;
using cwtest::ScratchFolder;

// The store answers an unknown key with this value from FindKey, ReadInt and both writes. The
// tests also put it into a SettingsKeyPlace beforehand, to see whether a lookup has touched it.
constexpr int kNotFound = -1;
constexpr UINT kJapaneseCodePage = 932;
constexpr int kColumnCount = 12;
// Indexed by column number. The values repeat the defaults in the key templates, such as 236 in
// COLUMN11_236, so changing a template means changing this table too.
constexpr int kDefaultColumnWidths[kColumnCount] = {78, 37, 94, 78, 62, 40, 40, 68, 45, 63, 111, 236};
constexpr char kProgramName[] = "CardWatch.exe";
constexpr char kSettingsName[] = "CardWatch.ini";
constexpr char kIni[] = ".ini";
// sizeof counts the closing NUL, so one is taken off to get the 4 characters of ".ini".
constexpr std::size_t kIniLength = sizeof kIni - 1;

// A Shift-JIS character whose trail byte is the byte of "\".
constexpr char kTrailBackslash[] = "表";
// In CP932 the character takes two bytes and the NUL makes three. In a UTF-8 build it would take
// three bytes and a NUL, and the path tests below would lose their point.
static_assert(sizeof kTrailBackslash == 3 && kTrailBackslash[0] == '\x95' && kTrailBackslash[1] == '\\',
              "test sources must be compiled to CP932");

// Gives the caller's form of the key, without the underscore and default that the template
// carries.
std::string ColumnKey(int column) { return "COLUMN" + std::to_string(column); }

// A store for a program in the scratch folder, so its settings file is there too.
struct StoreInFolder {
  // Must stay declared before store: members are initialized in this order, and the store's
  // initializer calls folder.File.
  ScratchFolder folder;
  CIniSettings store{folder.File(kProgramName).c_str()};
  std::string SettingsFile() const { return folder.File(kSettingsName); }
};

// ---- Key table ----

struct KeyCase {
  // What a caller passes, which may be just a part of a template; position is the index in the
  // template table, and defaultValue the number read from that template.
  const char* key;
  int section;
  int position;
  int defaultValue;
};

TEST(SettingsKeyTable, FirstContainingTemplateWins) {
  // A key matches the first template that contains it anywhere, so table order decides. "COLUMN1"
  // is also part of COLUMN10_111 and COLUMN11_236, but COLUMN1_37 comes earlier. "TOP" finds
  // TOP_100 at 0 before STOP_100 at 26, the empty key is contained in the very first template, and
  // "547" matches by the default in HIGHT_547.
  const KeyCase cases[] = {
      {"COLUMN1", 0, 7, 37},     {"COLUMN10", 0, 16, 111}, {"COLUMN11", 0, 17, 236},
      {"COLUMN0", 0, 6, 78},     {"COL", 0, 6, 78},        {"TOP", 0, 0, 100},
      {"LEFT", 0, 1, 100},       {"WIDTH", 0, 2, 918},     {"HIGHT", 0, 3, 547},
      {"", 0, 0, 100},           {"_", 0, 0, 100},         {"ATH", 0, 4, 0},
      {"DLLPATH", 0, 5, 0},      {"MARK", 0, 21, 0},       {"MAX", 0, 20, 1000},
      {"COLUMN13", 0, 19, 305},  {"ORDER", 0, 22, 0},      {"ADIFPATH", 0, 23, 0},
      {"LOGTZ", 0, 24, 0},       {"AWARDMARKS", 0, 25, 0}, {"STOP", 1, 26, 100},
      {"SLEFT", 1, 27, 100},     {"SWIDTH", 1, 28, 918},   {"SHIGHT_547", 1, 29, 547},
      {"547", 0, 3, 547},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::string("key \"") + c.key + "\"");
    cw::SettingsKeyPlace place{kNotFound, kNotFound};
    ASSERT_TRUE(cw::LookUpSettingsKey(c.key, &place));
    EXPECT_EQ(c.section, place.section);
    EXPECT_EQ(c.position, place.position);

    // The store must agree with the free function. FindKey gives 0 on success and leaves section,
    // position and default to be asked for afterwards.
    CIniSettings store("C:\\Tools\\CardWatch.exe");
    ASSERT_EQ(0, store.FindKey(c.key));
    EXPECT_EQ(c.section, store.SectionIndex());
    EXPECT_EQ(c.position, store.KeyPosition());
    EXPECT_EQ(c.defaultValue, store.DefaultOf());
  }
}

TEST(SettingsKeyTable, KeysNoTemplateContainsAreUnknown) {
  // Matching is case-sensitive and needs the whole key inside a template: "TOP_100 " fails by its
  // trailing space, and "HEIGHT" because the table spells it HIGHT. Section names are not keys.
  for (const char* key : {"top", "Column1", "COLUMN14", "HEIGHT", "TOP_100 ", "LIST", "Aplication"}) {
    SCOPED_TRACE(key);
    cw::SettingsKeyPlace place{kNotFound, kNotFound};
    EXPECT_FALSE(cw::LookUpSettingsKey(key, &place));
    // A failed lookup leaves the caller's place as it was.
    EXPECT_EQ(kNotFound, place.position);
  }
  // A null key is refused, here together with a null place.
  EXPECT_FALSE(cw::LookUpSettingsKey(nullptr, nullptr));
}

TEST(SettingsKeyTable, FailedFindKeyKeepsTheLastPlace) {
  CIniSettings store("C:\\Tools\\CardWatch.exe");
  ASSERT_EQ(0, store.FindKey("SWIDTH"));
  // A caller must check the result: after a failure the store still describes the key found before
  // it, here SWIDTH.
  EXPECT_EQ(kNotFound, store.FindKey("NOSUCHKEY"));
  EXPECT_EQ(1, store.SectionIndex());
  EXPECT_EQ(28, store.KeyPosition());
  EXPECT_EQ(918, store.DefaultOf());
}

TEST(SettingsKeyTable, SectionsOwnTheirTemplates) {
  // Each full template must find itself, which holds as long as no earlier template contains its
  // text. A new template has to be placed with that in mind.
  for (int position = 0; position < cw::kSettingsKeyCount; ++position) {
    SCOPED_TRACE(cw::kSettingsKeyTemplates[position]);
    cw::SettingsKeyPlace place{};
    ASSERT_TRUE(cw::LookUpSettingsKey(cw::kSettingsKeyTemplates[position], &place));
    EXPECT_EQ(position, place.position);
    // The first entry of kSettingsSectionKeys is the number of keys in section 0, so positions
    // below it belong to that section and the rest to section 1.
    EXPECT_EQ(position < cw::kSettingsSectionKeys[0] ? 0 : 1, place.section);
  }
}

// ---- Default parsing ----

TEST(SettingsDefaults, TemplateDefaultReadsTheTextAfterTheFirstUnderscore) {
  // The text after the first underscore goes through the same rules as a leading integer. "A_B_7"
  // gives 0 because "B_7" starts with no digit, and "PATH" gives 0 because it has no underscore.
  const struct {
    const char* keyTemplate;
    int expected;
  } cases[] = {{"TOP_100", 100}, {"COLUMN11_236", 236}, {"PATH", 0}, {"A_B_7", 0},
               {"X_ 12", 12},    {"X_-4", -4},          {"X_", 0},   {"_55", 55}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyTemplate);
    EXPECT_EQ(c.expected, cw::TemplateDefault(c.keyTemplate));
  }
}

TEST(SettingsDefaults, ParseLeadingInt) {
  // Leading white space is skipped, one sign may follow, then digits are read up to the first
  // other character. " - 3" gives 0 because a space stands between sign and digit. Numbers outside
  // the range of int stop at INT_MAX or INT_MIN instead of wrapping.
  const struct {
    const char* text;
    int expected;
  } cases[] = {{"100", 100},   {"  42", 42},         {"\t\r\n-7x", -7},         {"+5", 5},
               {"", 0},        {"abc", 0},           {"-", 0},                  {"12px", 12},
               {" - 3", 0},    {"007", 7},           {"2147483647", INT_MAX},   {"-2147483648", INT_MIN},
               {"99999999999", INT_MAX},             {"-99999999999", INT_MIN}, {"1 2", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_EQ(c.expected, cw::ParseLeadingInt(c.text));
  }
  EXPECT_EQ(0, cw::ParseLeadingInt(nullptr));
}

// ---- Settings file path ----

std::string PathFor(const std::string& program) {
  char out[cw::kSettingsPathSize];
  // Filled with "x" so that an empty buffer after a failure is something SettingsPathFor wrote,
  // not what happened to be there.
  std::memset(out, 'x', sizeof out);
  if (!cw::SettingsPathFor(program.c_str(), out, sizeof out)) {
    EXPECT_EQ('\0', out[0]) << "a path that does not fit leaves the buffer empty";
    return "<does not fit>";
  }
  return out;
}

TEST(SettingsPath, ExtensionOfTheFileNameBecomesIni) {
  // The byte 0x5C is the second half of a character under code page 932 but a plain backslash in
  // others, so on another code page the test stops here.
  ASSERT_EQ(kJapaneseCodePage, GetACP()) << "the test bed runs with the Japanese ANSI code page";
  const std::string hyo = kTrailBackslash;
  // Only a dot after the last separator starts an extension; without one, ".ini" is appended. The
  // separator must be searched by character, not by byte: in "log.a表b" a byte search would take
  // 0x5C for a backslash, see the file name "b" without a dot, and append ".ini" instead of
  // replacing the extension.
  const struct {
    std::string program;
    std::string expected;
  } cases[] = {
      {"C:\\Tools\\qsl\\CardWatch.exe", "C:\\Tools\\qsl\\CardWatch.ini"},
      {"C:\\Tools\\qsl.old\\log.tool.exe", "C:\\Tools\\qsl.old\\log.tool.ini"},
      {"C:\\Tools\\CardWatch", "C:\\Tools\\CardWatch.ini"},
      {"C:\\Tools\\qsl.old\\CardWatch", "C:\\Tools\\qsl.old\\CardWatch.ini"},
      {"C:\\Tools\\CardWatch.", "C:\\Tools\\CardWatch.ini"},
      {"C:\\Tools\\.exe", "C:\\Tools\\.ini"},
      {"C:/Tools/qsl.old/CardWatch", "C:/Tools/qsl.old/CardWatch.ini"},
      {"CardWatch.exe", "CardWatch.ini"},
      {"", ".ini"},
      // The trail byte 0x5C of 表 is no separator: the dot before it is still
      // in the directory name, and a dot in the file name before it is still
      // the extension's.
      {"C:\\" + hyo + ".dir\\CardWatch", "C:\\" + hyo + ".dir\\CardWatch.ini"},
      {"C:\\" + hyo + ".dir\\CardWatch.exe", "C:\\" + hyo + ".dir\\CardWatch.ini"},
      {"C:\\Tools\\CardWatch." + hyo, "C:\\Tools\\CardWatch.ini"},
      {"C:\\Tools\\log.a" + hyo + "b", "C:\\Tools\\log.ini"},
      {"C:\\" + hyo + "\\Card" + hyo + "Watch.exe", "C:\\" + hyo + "\\Card" + hyo + "Watch.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(c.expected, PathFor(c.program));
  }
}

TEST(SettingsPath, ResultMustFitTheBuffer) {
  // This is 3 + 100 + 1 = 104 characters. With a buffer of 128 the stem then gets 128 - 1 - 104 -
  // 4 = 19 more, 123 in all, and ".ini" brings it to 127 plus the NUL.
  const std::string folder = "C:\\" + std::string(100, 'd') + "\\";
  // The longest stem whose settings file path still fits 128 bytes with its NUL.
  const std::string stem = folder + std::string(cw::kSettingsPathSize - 1 - folder.size() - kIniLength, 'n');
  ASSERT_EQ(cw::kSettingsPathSize - 1, (stem + ".ini").size());
  EXPECT_EQ(stem + ".ini", PathFor(stem + ".exe"));
  EXPECT_EQ(stem + ".ini", PathFor(stem));
  // The limit applies to the result, not to the program path: this input has 137 characters,
  // longer than the buffer, and still fits once its extension is replaced.
  EXPECT_EQ(stem + ".ini", PathFor(stem + ".longextension"));
  // One character more makes 128, which leaves no room for the NUL.
  EXPECT_EQ("<does not fit>", PathFor(stem + "n"));
  EXPECT_EQ("<does not fit>", PathFor(stem + "n.exe"));
  EXPECT_EQ("<does not fit>", PathFor(folder + std::string(cw::kSettingsPathSize * 2, 'n') + ".exe"));
}

TEST(SettingsPath, NeverWritesPastTheGivenSize) {
  constexpr char kProgram[] = "C:\\a.exe";
  constexpr char kExpected[] = "C:\\a.ini";
  constexpr char kGuard = '#';
  constexpr std::size_t kRoom = 32;
  // Sizes run from 0 to 9, and 9 is exactly the 8 characters of the result plus its NUL, so the
  // last pass alone succeeds.
  for (std::size_t size = 0; size <= sizeof kExpected; ++size) {
    SCOPED_TRACE(size);
    char out[kRoom];
    std::memset(out, kGuard, sizeof out);
    const bool fits = cw::SettingsPathFor(kProgram, out, size);
    EXPECT_EQ(size >= sizeof kExpected, fits);
    if (fits) {
      EXPECT_STREQ(kExpected, out);
    }
    // Bytes from the given size on must keep the guard, also after a refusal. At size 0 not even
    // the NUL that empties the buffer may be written.
    for (std::size_t i = size; i < sizeof out; ++i) ASSERT_EQ(kGuard, out[i]) << "byte " << i;
  }
  char out[kRoom];
  EXPECT_FALSE(cw::SettingsPathFor(nullptr, out, sizeof out));
  EXPECT_FALSE(cw::SettingsPathFor(kProgram, nullptr, sizeof out));
}

TEST(SettingsPath, StoreTakesItsPathOnce) {
  CIniSettings store("C:\\Tools\\qsl.old\\log.tool.exe");
  EXPECT_STREQ("C:\\Tools\\qsl.old\\log.tool.ini", store.Path());
  store.WriteInt("COL", 1);  // nothing the store does afterwards moves the file
  // The results of this write and read are ignored; what counts is that the path stays the same
  // whether or not they succeed.
  store.ReadString("PATH");
  EXPECT_STREQ("C:\\Tools\\qsl.old\\log.tool.ini", store.Path());
}

TEST(SettingsPath, ProgramPathMustFitTheModuleNameBuffer) {
  // GetModuleFileNameA fills at most 128 bytes: a longer program path counts as cut short.
  const std::string folder = "C:\\" + std::string(100, 'd') + "\\";
  const std::string longest = folder + std::string(cw::kSettingsPathSize - 1 - folder.size() - kIniLength, 'n') + ".exe";
  // The folder's 104 characters, 19 more and ".exe" make 127, the longest program path accepted.
  ASSERT_EQ(cw::kSettingsPathSize - 1, longest.size());
  EXPECT_NE('\0', CIniSettings(longest.c_str()).Path()[0]);
  // Replacing the extension ".exex" would give a settings path that fits, so this refusal comes
  // from the limit on the program path itself.
  EXPECT_STREQ("", CIniSettings((longest + "x").c_str()).Path());
  EXPECT_STREQ("", CIniSettings(nullptr).Path());
}

TEST(SettingsPath, DefaultStoreSitsBesideThisProgram) {
  char program[MAX_PATH] = {};
  // The buffer here is larger than the store's, so the length shows whether this program's path
  // would have been cut short there.
  const DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
  ASSERT_GT(length, 0u);
  char expected[cw::kSettingsPathSize] = {};
  // The length is tested first, as the store gives up on a program path of 128 or more even if the
  // settings path would fit.
  const bool fits = length < cw::kSettingsPathSize && cw::SettingsPathFor(program, expected, sizeof expected);
  CIniSettings store;
  // Both outcomes are covered, so the test holds wherever the test program is installed.
  EXPECT_STREQ(fits ? expected : "", store.Path());
  EXPECT_STREQ(store.Path(), cw::theSettings.Path());
  if (fits) {
    const std::string path = store.Path();
    EXPECT_EQ(kIni, path.substr(path.size() - kIniLength));
  }
}

TEST(SettingsPath, PathIsTheLastField) {
  // Fields after the virtual table pointer: section, position, text, path.
  CIniSettings store("C:\\Tools\\CardWatch.exe");
  const char* base = reinterpret_cast<const char*>(&store);
  // The sum leaves no room for padding between the fields, and together with the size check below
  // none after the path. Adding, moving or resizing a field breaks one of the two.
  EXPECT_EQ(static_cast<std::ptrdiff_t>(sizeof(void*) + 2 * sizeof(std::int32_t) + cw::kSettingsTextSize),
            store.Path() - base);
  EXPECT_EQ(sizeof(void*) + 2 * sizeof(std::int32_t) + cw::kSettingsTextSize + cw::kSettingsPathSize,
            sizeof(CIniSettings));
}

// ---- Reading integers ----

TEST(SettingsReadInt, NoFileGivesTheDefaultColumnWidths) {
  StoreInFolder s;
  ASSERT_FALSE(cwtest::FileExists(s.SettingsFile()));
  for (int column = 0; column < kColumnCount; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(kDefaultColumnWidths[column], s.store.ReadInt(ColumnKey(column).c_str()));
  }
  // Reading must not create the file.
  EXPECT_FALSE(cwtest::FileExists(s.SettingsFile()));
}

TEST(SettingsReadInt, ValuesFromTheFile) {
  // A key that is absent, or present under the wrong section, gives the default. A key that is
  // there but holds no number gives 0 instead: COLUMN10=abc reads as 0, not 111.
  const struct {
    const char* fileText;
    const char* key;
    int expected;
  } cases[] = {
      {"[Aplication]\r\nCOLUMN2=150\r\n", "COLUMN2", 150},
      {"[List]\r\nCOLUMN2=150\r\n", "COLUMN2", 94},
      {"[Aplication]\r\nCOLUMN10=abc\r\n", "COLUMN10", 0},
      {"[Aplication]\r\nCOLUMN10=12px\r\n", "COLUMN10", 12},
      {"[Aplication]\r\nCOLUMN3=-5\r\n", "COLUMN3", -5},
      {"[Aplication]\r\nCOLUMN4 = 70 \r\n", "COLUMN4", 70},
      {"", "WIDTH", 918},
      {"[Aplication]\r\n", "HIGHT", 547},
      {"[List]\r\nSTOP=7\r\n", "STOP", 7},
      {"[Aplication]\r\nSTOP=7\r\n", "STOP", 100},
      // The file is read under the caller's key, never under the template.
      {"[Aplication]\r\nCOLUMN0=5\r\n", "COL", 78},
      {"[Aplication]\r\nCOL=5\r\n", "COL", 5},
      {"[Aplication]\r\nCOLUMN0_78=5\r\n", "COLUMN0", 78},
      // The key's section comes from the table, whatever the file holds.
      {"[List]\r\nCOLUMN1=9\r\n[Aplication]\r\nCOLUMN1=11\r\n", "COLUMN1", 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " in \"" + c.fileText + "\"");
    // Each case gets its own folder and store, so no file is left over from the case before.
    StoreInFolder s;
    cwtest::WriteFileBytes(s.SettingsFile(), c.fileText);
    EXPECT_EQ(c.expected, s.store.ReadInt(c.key));
  }
}

TEST(SettingsReadInt, ColumnsMixFileValuesAndDefaults) {
  StoreInFolder s;
  // COLUMN11 is set while COLUMN1 is not, so COLUMN1 must still give 37: a key in the file counts
  // by its whole name, not by its start.
  cwtest::WriteFileBytes(s.SettingsFile(), "[Aplication]\r\nCOLUMN0=10\r\nCOLUMN11=300\r\nCOLUMN9=1\r\n");
  std::vector<int> expected(std::begin(kDefaultColumnWidths), std::end(kDefaultColumnWidths));
  expected[0] = 10;
  expected[9] = 1;
  expected[11] = 300;
  for (int column = 0; column < kColumnCount; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(expected[column], s.store.ReadInt(ColumnKey(column).c_str()));
  }
}

TEST(SettingsReadInt, UnknownKeyLeavesTheFileAlone) {
  constexpr char kFileText[] = "[Aplication]\r\nCOLUMN0=10\r\n";
  StoreInFolder s;
  // An unknown key is stopped at the table before the file is touched, so these writes create
  // nothing.
  EXPECT_EQ(kNotFound, s.store.ReadInt("NOSUCHKEY"));
  EXPECT_EQ(kNotFound, s.store.WriteString("NOSUCHKEY", "1"));
  EXPECT_EQ(kNotFound, s.store.WriteInt("NOSUCHKEY", 1));
  EXPECT_FALSE(cwtest::FileExists(s.SettingsFile()));

  cwtest::WriteFileBytes(s.SettingsFile(), kFileText);
  // The profile API ignores case in key names and would find COLUMN0 here. The table lookup
  // respects case, so "column0" is refused first and the file stays as it was.
  EXPECT_EQ(kNotFound, s.store.ReadInt("column0"));
  EXPECT_EQ(kNotFound, s.store.WriteString("column0", "1"));
  EXPECT_EQ(kNotFound, s.store.WriteInt("column0", 1));
  EXPECT_EQ(kFileText, cwtest::ReadFileBytes(s.SettingsFile()));
}

// ---- Text values and writing ----

TEST(SettingsText, WrittenValuesReadBack) {
  StoreInFolder s;
  // The path holds 0x5C twice in a row, once as the trail byte and once as a real separator; both
  // must come back unchanged.
  const std::string shiftJisPath = std::string("C:\\") + kTrailBackslash + "\\ORIVEL";
  EXPECT_NE(0, s.store.WriteString("PATH", shiftJisPath.c_str()));
  EXPECT_NE(0, s.store.WriteInt("MAX", 250));
  EXPECT_NE(0, s.store.WriteInt("SWIDTH", -3));

  EXPECT_EQ(shiftJisPath, std::string(s.store.ReadString("PATH")));
  EXPECT_EQ(250, s.store.ReadInt("MAX"));
  // Integers are stored as decimal text, so the same value can be read either way.
  EXPECT_STREQ("250", s.store.ReadString("MAX"));
  EXPECT_EQ(-3, s.store.ReadInt("SWIDTH"));

  // Each write went under its table section and the caller's key.
  const std::vector<std::string> lines = cwtest::ReadLines(s.SettingsFile());
  const std::vector<std::string> expected = {"[Aplication]", "PATH=" + shiftJisPath, "MAX=250", "[List]",
                                             "SWIDTH=-3"};
  // Blank lines are dropped, so the comparison does not depend on how the profile API spaces its
  // sections.
  std::vector<std::string> nonEmpty;
  for (const std::string& line : lines)
    if (!line.empty()) nonEmpty.push_back(line);
  EXPECT_EQ(expected, nonEmpty);
}

TEST(SettingsText, WriteIntLeavesItsTextInTheBuffer) {
  StoreInFolder s;
  // The pointer leads into the store's own text buffer, which later calls overwrite. A caller that
  // needs the text for longer has to copy it.
  char* buffer = s.store.ReadString("MARK");
  ASSERT_NE(nullptr, buffer);
  EXPECT_STREQ("", buffer) << "a missing key reads as empty text";
  // WriteInt formats its number in that same buffer, so the text behind the earlier pointer
  // changes without another read.
  s.store.WriteInt("COLUMN5", -1234);
  EXPECT_STREQ("-1234", buffer);
  EXPECT_EQ(buffer, s.store.ReadString("COLUMN5"));
  EXPECT_STREQ("-1234", buffer);
}

TEST(SettingsText, UnknownKeyClearsTheBufferAndGivesNull) {
  StoreInFolder s;
  ASSERT_NE(0, s.store.WriteString("MARK", "*"));
  char* buffer = s.store.ReadString("MARK");
  ASSERT_STREQ("*", buffer);
  // Null means an unknown key, while a known key missing from the file gives empty text. The old
  // text is wiped over the full buffer, so a pointer kept from before shows nothing stale.
  EXPECT_EQ(nullptr, s.store.ReadString("NOSUCHKEY"));
  for (std::size_t i = 0; i < cw::kSettingsTextSize; ++i) ASSERT_EQ('\0', buffer[i]) << "byte " << i;
}

TEST(SettingsText, LongValuesAreCutToTheBuffer) {
  StoreInFolder s;
  const std::string longValue(cw::kSettingsTextSize * 2, 'v');
  cwtest::WriteFileBytes(s.SettingsFile(), "[Aplication]\r\nDLLPATH=" + longValue + "\r\n");
  const char* text = s.store.ReadString("DLLPATH");
  ASSERT_NE(nullptr, text);
  // One byte of the buffer is kept for the NUL, so one character less than its size is returned.
  EXPECT_EQ(longValue.substr(0, cw::kSettingsTextSize - 1), std::string(text));
}

// ---- A settings path that did not fit ----

TEST(SettingsWithoutPath, ReadsGiveDefaultsAndWritesFail) {
  ScratchFolder folder;
  // The file name alone is as long as the path buffer, so the store ends up without a path
  // wherever the scratch folder lies.
  const std::string longProgram = folder.File(std::string(cw::kSettingsPathSize, 'n') + ".exe");
  CIniSettings store(longProgram.c_str());
  ASSERT_STREQ("", store.Path());
  EXPECT_EQ(918, store.ReadInt("WIDTH"));
  EXPECT_EQ(236, store.ReadInt("COLUMN11"));
  EXPECT_EQ(kNotFound, store.ReadInt("NOSUCHKEY"));
  // The key is known, so this is empty text and not null.
  EXPECT_STREQ("", store.ReadString("PATH"));
  // A failed write gives 0 and an unknown key gives -1, so a caller can tell the two apart even
  // without a path.
  EXPECT_EQ(0, store.WriteString("PATH", "x"));
  EXPECT_EQ(0, store.WriteInt("MAX", 1));
  EXPECT_EQ(kNotFound, store.WriteInt("NOSUCHKEY", 1));

  WIN32_FIND_DATAA found;
  // The pattern covers the scratch folder under any file name, in case a cut path had been used
  // for writing.
  HANDLE search = FindFirstFileA(folder.File("*.ini").c_str(), &found);
  EXPECT_EQ(INVALID_HANDLE_VALUE, search) << "no settings file appears anywhere";
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

// ---- Hand-edited and damaged files ----

// The key names of the table's templates, as a caller names them.
std::vector<std::string> EveryKeyName() {
  std::vector<std::string> keys;
  for (const char* keyTemplate : cw::kSettingsKeyTemplates) {
    const std::string name = keyTemplate;
    // A template without an underscore makes find return npos, and substr then takes the whole
    // name.
    keys.push_back(name.substr(0, name.find('_')));
  }
  return keys;
}

// Values a case must give whatever the platform: what a profile read of
// these bytes leaves no doubt about.
struct PlainValue {
  // Must equal the name of a case from HandEditedSettingsFiles, since the test picks its entries
  // by comparing the two.
  const char* caseName;
  const char* key;
  int value;
};
constexpr PlainValue kPlainValues[] = {
    {"Signs", "COLUMN0", 50},          {"Signs", "COLUMN1", -20},       {"Signs", "COLUMN6", 40},
    {"HugeNumbers", "COLUMN0", INT_MAX}, {"HugeNumbers", "COLUMN6", 40},  {"BinaryBytes", "COLUMN6", 40},
    {"SectionTwice", "STOP", 1},       {"SectionTwice", "COLUMN6", 40}, {"KeyTwice", "COLUMN3", 78},
    {"MegabyteOfGarbage", "COLUMN2", 94}, {"OneHugeLine", "COLUMN3", 80}, {"OneHugeLine", "COLUMN11", 236},
};

TEST(SettingsBadFiles, EveryKeyReadsWhatTheProfileApiReadsOrItsDefault) {
  for (const cwtest::SettingsFileCase& c : cwtest::HandEditedSettingsFiles()) {
    SCOPED_TRACE(c.name);
    StoreInFolder s;
    cwtest::WriteFileBytes(s.SettingsFile(), c.bytes);
    const std::string path = s.SettingsFile();
    for (const std::string& key : EveryKeyName()) {
      SCOPED_TRACE(key);
      // Must come first: the section and the default used for the direct API calls below are those
      // of the key found here.
      ASSERT_EQ(0, s.store.FindKey(key.c_str()));
      const char* section = cw::kSettingsSections[s.store.SectionIndex()];
      // The API returns an unsigned value, so the cast is needed for negative numbers to compare
      // as the store returns them.
      const int byTheApi = static_cast<int>(GetPrivateProfileIntA(section, key.c_str(), s.store.DefaultOf(), path.c_str()));
      // Has the same size as the store's buffer, so an overlong value is cut at the same place on
      // both sides.
      char text[cw::kSettingsTextSize] = {};
      GetPrivateProfileStringA(section, key.c_str(), "", text, sizeof text, path.c_str());
      EXPECT_EQ(byTheApi, s.store.ReadInt(key.c_str()));
      EXPECT_STREQ(text, s.store.ReadString(key.c_str()));
    }
    // The comparison above shows agreement with the API but not which value came out. These
    // entries pin fixed numbers for the cases where the answer is clear.
    for (const PlainValue& plain : kPlainValues) {
      if (std::string(plain.caseName) == c.name) {
        EXPECT_EQ(plain.value, s.store.ReadInt(plain.key)) << plain.key;
      }
    }
    // The file is compared byte by byte after all the reads, so even a tidied line ending would be
    // noticed.
    EXPECT_EQ(c.bytes, cwtest::ReadFileBytes(path)) << "reading never writes";
  }
}

}  // namespace
