// ORIVEL's folder: the value that the PATH and DLLPATH keys give at start,
// and the folder the operator picks when the library is not found. The
// stand-in library sits in folders apart from the test program's (bin/tests
// holds none) and from the working folder; its trace names the full path of
// every copy loaded. Nothing here moves the working folder for good.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "hostlog/library_place.h"
#include "hostfolder/orivel_folder.h"
#include "hostlog/log_gateway.h"
#include "res/messages.h"
#include "settings/ini_settings.h"
#include "test_support.h"

namespace {

using cwtest::FoldedPath;
using cwtest::ScratchFolder;
using Strings = std::vector<std::string>;

constexpr char kLibrary[] = "orivel50.dll";
constexpr char kLog[] = "orivel.ovd";
constexpr char kControl[] = "orivel.ctl";
constexpr char kProgram[] = "CardWatch.exe";
constexpr char kSettings[] = "CardWatch.ini";
// The working folder's log and ORIVEL's: the record count tells which was probed.
constexpr int kWorkRecords = 2;
constexpr int kOrivelRecords = 3;

// ---- the picker, as the operator answers it ----

// The folders picked in turn; when they run out, the operator cancels.
Strings g_picks;
// The title of every time the picker was shown, and the folder it opened at.
Strings g_pickerTitles;
Strings g_pickerStarts;

bool ScriptedPicker(HWND, const char* title, const std::string& startFolder, std::string* folder) {
  g_pickerTitles.push_back(title);
  g_pickerStarts.push_back(startFolder);
  if (g_picks.empty()) return false;
  *folder = g_picks.front();
  g_picks.erase(g_picks.begin());
  return true;
}

// Three folders, each apart from the others: ORIVEL's (library and log),
// the program's (the settings file beside it) and the working folder the
// program was started in (current; a log of its own, and a library only
// where a case puts one there). Every library copy traces into one file.
class OrivelFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousPicker_ = cw::hostfolder::SetFolderPicker(&ScriptedPicker);
    g_picks.clear();
    g_pickerTitles.clear();
    g_pickerStarts.clear();
    Stock(orivel_.Path(), kOrivelRecords);
    Stock(work_.Path(), kWorkRecords, false);
  }
  void TearDown() override {
    cw::hostfolder::SetFolderPicker(previousPicker_);
    // Whatever start-up and the picks did, the working folder is where the program was started.
    EXPECT_EQ(cw::WorkingFolder(), work_.Path());
  }

  // A log of `records` contacts, the control file, and the library if asked.
  void Stock(const std::string& folder, int records, bool library = true) {
    CreateDirectoryA(folder.c_str(), nullptr);
    cwtest::WriteLog(std::vector<cwtest::LogLine>(records, cwtest::Contact("JA1AAA", "J  ")), folder + "\\" + kLog);
    cwtest::WriteFileBytes(folder + "\\" + kControl, "trace=" + trace_ + "\r\n");
    if (library) CopyFileA(cwtest::BinPath(kLibrary).c_str(), (folder + "\\" + kLibrary).c_str(), FALSE);
  }

  void WriteSettings(const std::string& text) { cwtest::WriteFileBytes(program_.File(kSettings), text); }
  int StartUp() { return cw::hostfolder::StartUpRecordCount(nullptr, settings_, &orivelFolder_); }
  int Choose() { return cw::hostfolder::ChooseOrivelFolder(nullptr, settings_, &orivelFolder_); }
  // The folders the libraries loaded so far came from, in order.
  Strings LoadedFrom() const {
    Strings folders;
    for (const std::string& path : cwtest::TraceLoadedPaths(trace_)) folders.push_back(FoldedPath(path));
    return folders;
  }
  std::string LibraryIn(const std::string& folder) const { return FoldedPath(folder + "\\" + kLibrary); }
  // A search's load after start-up, in the folder start-up gave: where does it take the library from?
  bool LoadsAgain() { return cw::CHostLibraryScope(orivelFolder_).Loaded(); }
  // ORIVEL's folder in both roles: what a pick gives.
  static cw::OrivelFolder Both(const std::string& folder) { return cw::OrivelFolder{folder, folder}; }
  void ExpectOrivelFolder(const cw::OrivelFolder& expected) const {
    EXPECT_EQ(FoldedPath(orivelFolder_.logFolder), FoldedPath(expected.logFolder));
    EXPECT_EQ(FoldedPath(orivelFolder_.libraryFolder), FoldedPath(expected.libraryFolder));
  }

  ScratchFolder orivel_;
  ScratchFolder program_;
  ScratchFolder work_;  // last: the current folder
  std::string trace_ = work_.File("orivel.trace");
  cw::CIniSettings settings_{program_.File(kProgram).c_str()};
  cwtest::MessageCapture messages_;
  cw::hostfolder::FolderPicker previousPicker_ = nullptr;
  // The main window's value: as without keys until start-up or a pick sets it.
  cw::OrivelFolder orivelFolder_ = cw::hostfolder::FolderWithoutKeys();
};

// ---- the keys at start ----

struct KeysCase {
  const char* name;
  const char* settings;       // with <orivel> for ORIVEL's folder
  bool libraryInWorkFolder;   // a copy the bare-name load would find
  const char* logFolder;      // "orivel" or "work"
  // "orivel", "orivel\\" (with its separator), "gone" (ORIVEL's folder and "\\gone"), or "" for the bare name
  const char* libraryFolder;
  const char* loadedFrom;     // "orivel", "work", or "" for no load
  int count;
  Strings messages;
};
void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }

class FolderKeysTest : public OrivelFolderTest, public ::testing::WithParamInterface<KeysCase> {
 protected:
  std::string Folder(const std::string& role) {
    if (role.empty()) return role;
    if (role == "gone") return orivel_.File("gone");
    if (role == "orivel\\") return orivel_.Path() + "\\";
    return role == "orivel" ? orivel_.Path() : work_.Path();
  }
};

TEST_P(FolderKeysTest, OrivelFolderLibraryAndCount) {
  const KeysCase& c = GetParam();
  std::string settings = c.settings;
  for (std::string::size_type at; (at = settings.find("<orivel>")) != std::string::npos;) {
    settings.replace(at, 8, orivel_.Path());
  }
  WriteSettings(settings);
  if (c.libraryInWorkFolder) work_.CopyFromBin();

  EXPECT_EQ(StartUp(), c.count);
  EXPECT_EQ(messages_.Texts(), c.messages);
  EXPECT_TRUE(g_pickerTitles.empty()) << "the picker is for when nothing says where ORIVEL is";
  ExpectOrivelFolder(cw::OrivelFolder{Folder(c.logFolder), Folder(c.libraryFolder)});

  // Every later load takes the library from the same place.
  const bool loads = std::string(c.loadedFrom) != "";
  EXPECT_EQ(LoadsAgain(), loads);
  const Strings expected = loads ? Strings(2, LibraryIn(Folder(c.loadedFrom))) : Strings{};
  EXPECT_EQ(LoadedFrom(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderKeysTest,
    ::testing::Values(
        // Today's behaviour: the bare name, in the working folder as started.
        KeysCase{"Neither", "", true, "work", "", "work", kWorkRecords, {}},
        KeysCase{"NeitherWithEmptyValues", "[Aplication]\r\nPATH=\r\nDLLPATH=\r\n", true, "work", "", "work",
                 kWorkRecords, {}},
        // The library by its full path; the copy in the working folder is never loaded.
        KeysCase{"LibraryFolderOnly", "[Aplication]\r\nDLLPATH=<orivel>\r\n", true, "work", "orivel", "orivel",
                 kWorkRecords, {}},
        KeysCase{"LibraryFolderWithSeparator", "[Aplication]\r\nDLLPATH=<orivel>\\\r\n", true, "work", "orivel\\",
                 "orivel", kWorkRecords, {}},
        // The log's folder is the working folder while the library works; the bare name finds the library there.
        KeysCase{"LogFolderOnly", "[Aplication]\r\nPATH=<orivel>\r\n", false, "orivel", "", "orivel",
                 kOrivelRecords, {}},
        KeysCase{"Both", "[Aplication]\r\nPATH=<orivel>\r\nDLLPATH=<orivel>\r\n", true, "orivel", "orivel",
                 "orivel", kOrivelRecords, {}},
        // A library folder without the library: no other copy stands in, and no picker (the key is set).
        KeysCase{"LibraryFolderWithoutLibrary", "[Aplication]\r\nDLLPATH=<orivel>\\gone\r\n", true, "work", "gone",
                 "", cw::hostfolder::kNoCount, {cw::msg::kLibraryMissing}},
        // Keys in the other section are not ORIVEL's folder.
        KeysCase{"KeysInListSection", "[List]\r\nPATH=<orivel>\r\nDLLPATH=<orivel>\r\n", true, "work", "",
                 "work", kWorkRecords, {}}),
    [](const ::testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

TEST_F(OrivelFolderTest, HeldLogWithKeysSaysSoAndAsksNothing) {
  WriteSettings("[Aplication]\r\nPATH=" + orivel_.Path() + "\r\nDLLPATH=" + orivel_.Path() + "\r\n");
  cwtest::WriteFileBytes(orivel_.File(kControl), "trace=" + trace_ + "\r\nfail_open=*\r\n");
  EXPECT_EQ(StartUp(), cw::hostfolder::kNoCount);
  EXPECT_EQ(messages_.Texts(), (Strings{cw::msg::kQuitOrivel}));
  EXPECT_TRUE(g_pickerTitles.empty());
}

// ---- the picker, where no library is found and no key is set ----

struct PickCase {
  const char* name;
  Strings picks;  // "orivel", "empty" (no library), "held" (the log held open)
  int count;
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

// The test program's own folder: where the picker opens when no folder is set.
std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\'));
}

class PickFolderTest : public OrivelFolderTest, public ::testing::WithParamInterface<PickCase> {
 protected:
  void SetUp() override {
    OrivelFolderTest::SetUp();
    CreateDirectoryA(Folder("empty").c_str(), nullptr);
    Stock(Folder("held"), kOrivelRecords);
    // As a running ORIVEL holds its log: no sharing.
    held_ = CreateFileA((Folder("held") + "\\" + kLog).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held_, INVALID_HANDLE_VALUE);
  }
  void TearDown() override {
    CloseHandle(held_);
    OrivelFolderTest::TearDown();
  }
  std::string Folder(const std::string& role) {
    return role == "orivel" ? orivel_.Path() : orivel_.File(role);
  }
  HANDLE held_ = INVALID_HANDLE_VALUE;
};

TEST_P(PickFolderTest, AsksUntilAFolderServesOrTheOperatorCancels) {
  const PickCase& c = GetParam();
  for (const std::string& role : c.picks) g_picks.push_back(Folder(role));
  const bool accepted = c.count != cw::hostfolder::kNoCount;

  EXPECT_EQ(StartUp(), c.count);
  // Start-up's word, then each refused folder named with what it lacks.
  Strings told{cw::msg::kLibraryMissing};
  // The picker opens at the program's folder (none is set), then where the last refused one was.
  Strings starts{ProgramFolder()};
  for (const std::string& role : c.picks) {
    if (role == "empty") told.push_back("このフォルダにはORIVEL50.DLLがありません: " + Folder(role));
    if (role == "held") {
      told.push_back("このフォルダのログを開けません。ORIVELが起動中であれば終了して下さい: " + Folder(role));
    }
    if (role != "orivel") starts.push_back(Folder(role));
  }
  EXPECT_EQ(messages_.Texts(), told);
  // Shown once for each pick, and once more for the Cancel.
  EXPECT_EQ(g_pickerTitles, Strings(c.picks.size() + (accepted ? 0 : 1), cw::msg::kChooseOrivelFolder));
  EXPECT_EQ(g_pickerStarts, starts);

  cw::CIniSettings reread(program_.File(kProgram).c_str());
  if (accepted) {
    // The folder is ORIVEL's from now on: for this run and, through the keys, the next.
    ExpectOrivelFolder(Both(orivel_.Path()));
    EXPECT_STREQ(reread.ReadString("PATH"), orivel_.Path().c_str());
    EXPECT_STREQ(reread.ReadString("DLLPATH"), orivel_.Path().c_str());
    ASSERT_TRUE(LoadsAgain());
    EXPECT_EQ(LoadedFrom().back(), LibraryIn(orivel_.Path()));
  } else {
    // Everything as before the first pick: ORIVEL's folder as without keys.
    ExpectOrivelFolder(cw::OrivelFolder{work_.Path(), ""});
    EXPECT_FALSE(cwtest::FileExists(program_.File(kSettings)));
    EXPECT_FALSE(LoadsAgain());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PickFolderTest,
    ::testing::Values(PickCase{"Accepted", {"orivel"}, kOrivelRecords},
                      PickCase{"RefusedThenAccepted", {"empty", "held", "orivel"}, kOrivelRecords},
                      PickCase{"Cancelled", {}, cw::hostfolder::kNoCount},
                      PickCase{"RefusedThenCancelled", {"empty", "held"}, cw::hostfolder::kNoCount}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

// Picked again (the system menu's item), the picker opens at the folder in use.
TEST_F(OrivelFolderTest, PickingAgainOpensAtTheFolderInUse) {
  g_picks.push_back(orivel_.Path());
  ASSERT_EQ(Choose(), kOrivelRecords);
  EXPECT_EQ(Choose(), cw::hostfolder::kNoCount);  // cancelled
  ASSERT_EQ(g_pickerStarts.size(), 2u);
  EXPECT_EQ(g_pickerStarts[1], orivel_.Path());
}

// Where the picker opens, from the folder in use and the keys.
TEST(PickerStartFolder, TheFolderInUseElseTheProgramsOwn) {
  using cw::hostfolder::PickerStartFolder;
  EXPECT_EQ(PickerStartFolder({"C:\\work", ""}, false, "C:\\prog"), "C:\\prog") << "no key, no pick";
  EXPECT_EQ(PickerStartFolder({"C:\\log", ""}, true, "C:\\prog"), "C:\\log") << "PATH alone";
  EXPECT_EQ(PickerStartFolder({"C:\\log", "C:\\orv"}, true, "C:\\prog"), "C:\\orv") << "the library's folder";
}

TEST_F(OrivelFolderTest, NoPickerWhereTheLibraryLoadsButTheLogIsHeld) {
  work_.CopyFromBin();
  cwtest::WriteFileBytes(work_.File(kControl), "trace=" + trace_ + "\r\nfail_open=*\r\n");
  EXPECT_EQ(StartUp(), cw::hostfolder::kNoCount);
  EXPECT_EQ(messages_.Texts(), (Strings{cw::msg::kQuitOrivel}));
  EXPECT_TRUE(g_pickerTitles.empty());
}

// ---- keys that cannot serve, reported at start before the picker ----

// pattern's %s filled in turn, as the operator reads the message.
std::string Formatted(const char* pattern, const std::string& first, const std::string& second = "") {
  char text[1024] = {};
  std::snprintf(text, sizeof text, pattern, first.c_str(), second.c_str());
  return text;
}

// A value of length bytes under ORIVEL's folder.
std::string LongValue(const std::string& folder, std::size_t length) {
  return folder + "\\" + std::string(length - folder.size() - 1, 'x');
}

struct UnusableKeyCase {
  const char* name;
  const char* key;
  std::size_t length;  // of the value under ORIVEL's folder; 0: ORIVEL's folder and "\\gone"
  bool pickOrivel;     // else the operator cancels the picker
};
void PrintTo(const UnusableKeyCase& c, std::ostream* os) { *os << c.name; }

class UnusableKeyTest : public OrivelFolderTest, public ::testing::WithParamInterface<UnusableKeyCase> {};

TEST_P(UnusableKeyTest, ToldByNameAndValueThenThePicker) {
  const UnusableKeyCase& c = GetParam();
  const std::string value = c.length == 0 ? orivel_.File("gone") : LongValue(orivel_.Path(), c.length);
  WriteSettings(std::string("[Aplication]\r\n") + c.key + "=" + value + "\r\n");
  if (c.pickOrivel) g_picks = {orivel_.Path()};

  const std::string told = c.length == 0 ? Formatted(cw::msg::kFolderKeyNoFolderPattern, c.key, value)
                                         : Formatted(cw::msg::kFolderKeyTooLongPattern, c.key,
                                                     value.substr(0, cw::hostfolder::kLongestFolderPath) + "...");
  if (c.pickOrivel) {
    EXPECT_EQ(StartUp(), kOrivelRecords);
    EXPECT_EQ(messages_.Texts(), (Strings{told}));
    ExpectOrivelFolder(Both(orivel_.Path()));
    cw::CIniSettings reread(program_.File(kProgram).c_str());
    EXPECT_STREQ(reread.ReadString("PATH"), orivel_.Path().c_str());
  } else {
    // Cancelled: the start goes on as with the key not set, in the folder it was started in.
    EXPECT_EQ(StartUp(), cw::hostfolder::kNoCount);
    EXPECT_EQ(messages_.Texts(), (Strings{told, cw::msg::kLibraryMissing}));
    EXPECT_EQ(orivelFolder_.logFolder, work_.Path());
  }
  EXPECT_EQ(g_pickerTitles, Strings{cw::msg::kChooseOrivelFolder});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableKeyTest,
    ::testing::Values(UnusableKeyCase{"LogFolderMissing", "PATH", 0, true},
                      UnusableKeyCase{"LogFolderMissingCancelled", "PATH", 0, false},
                      UnusableKeyCase{"LogFolderOneByteTooLong", "PATH", cw::hostfolder::kLongestFolderPath + 1, true},
                      UnusableKeyCase{"LibraryFolder5000Bytes", "DLLPATH", 5000, false}),
    [](const ::testing::TestParamInfo<UnusableKeyCase>& info) { return std::string(info.param.name); });

// ---- the picked folder kept whole, or said not to be ----

TEST_F(OrivelFolderTest, ALongFolderPickedIsTheOneTheNextStartOpens) {
  const std::string folder = LongValue(orivel_.Path(), 200);
  Stock(folder, kOrivelRecords + 1);
  g_picks = {folder};
  EXPECT_EQ(Choose(), kOrivelRecords + 1);
  EXPECT_TRUE(messages_.Texts().empty());
  ExpectOrivelFolder(Both(folder));

  // The next start: a window of its own, as without keys until they are read.
  cw::OrivelFolder next = cw::hostfolder::FolderWithoutKeys();
  cw::CIniSettings nextSettings(program_.File(kProgram).c_str());
  EXPECT_EQ(cw::hostfolder::StartUpRecordCount(nullptr, nextSettings, &next), kOrivelRecords + 1);
  EXPECT_TRUE(messages_.Texts().empty());
  EXPECT_EQ(next.logFolder, folder);
  EXPECT_EQ(next.libraryFolder, folder);
}

TEST_F(OrivelFolderTest, APathTooLongToKeepIsRefusedAndAskedAgain) {
  g_picks = {LongValue(orivel_.Path(), cw::hostfolder::kLongestFolderPath + 1), orivel_.Path()};
  EXPECT_EQ(Choose(), kOrivelRecords);
  EXPECT_EQ(messages_.Texts(), (Strings{cw::msg::kFolderPathTooLong}));
  EXPECT_EQ(g_pickerTitles.size(), 2u);
}

// Where the keys cannot be written, the picked folder serves this run, and
// the operator is told once what the next start does instead.
enum class Hold { kFolderInItsPlace, kReadOnlyShare };

struct UnsavedCase {
  const char* name;
  Hold hold;
  const char* before;  // the file's text, <old> for the folder its keys name
  bool namesOldFolder;
};
void PrintTo(const UnsavedCase& c, std::ostream* os) { *os << c.name; }

class UnsavedFolderTest : public OrivelFolderTest, public ::testing::WithParamInterface<UnsavedCase> {};

TEST_P(UnsavedFolderTest, ServesThisRunAndSaysWhatTheNextStartDoes) {
  const UnsavedCase& c = GetParam();
  const std::string path = program_.File(kSettings);
  HANDLE held = INVALID_HANDLE_VALUE;
  if (c.hold == Hold::kFolderInItsPlace) {
    ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
  } else {
    std::string before = c.before;
    for (std::string::size_type at; (at = before.find("<old>")) != std::string::npos;) {
      before.replace(at, 5, work_.Path());
    }
    WriteSettings(before);
    // As a sync program holds it: others may read it, no one may write it.
    held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
  }
  g_picks = {orivel_.Path()};

  EXPECT_EQ(Choose(), kOrivelRecords);
  const std::string told = c.namesOldFolder ? Formatted(cw::msg::kFolderUnsavedOldFolderPattern, work_.Path())
                                            : std::string(cw::msg::kFolderUnsavedAskAgain);
  EXPECT_EQ(messages_.Texts(), (Strings{told}));
  ExpectOrivelFolder(Both(orivel_.Path()));
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnsavedFolderTest,
    ::testing::Values(UnsavedCase{"SettingsFileIsAFolder", Hold::kFolderInItsPlace, "", false},
                      UnsavedCase{"HeldNamingTheOldFolder", Hold::kReadOnlyShare,
                                  "[Aplication]\r\nPATH=<old>\r\nDLLPATH=<old>\r\n", true},
                      UnsavedCase{"HeldWithoutKeys", Hold::kReadOnlyShare, "[Aplication]\r\nMAX=5\r\n", false}),
    [](const ::testing::TestParamInfo<UnsavedCase>& info) { return std::string(info.param.name); });

// ---- the library's path in its folder ----

TEST(PathInFolder, OneSeparatorAndNoneTakenFromADoubleByteCharacter) {
  const struct {
    const char* folder;
    const char* path;
  } cases[] = {
      {"C:\\ORIVEL", "C:\\ORIVEL\\orivel50.dll"},
      {"C:\\ORIVEL\\", "C:\\ORIVEL\\orivel50.dll"},
      {"C:\\ORIVEL/", "C:\\ORIVEL/orivel50.dll"},
      {"C:\\", "C:\\orivel50.dll"},
      // 表 ends in the byte of a backslash in Shift-JIS: still a character, not a separator.
      {"C:\\ハム\\表", "C:\\ハム\\表\\orivel50.dll"},
      {"C:\\ハム\\表\\", "C:\\ハム\\表\\orivel50.dll"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cw::PathInFolder(c.folder, kLibrary), c.path) << c.folder;
  }
}

}  // namespace
