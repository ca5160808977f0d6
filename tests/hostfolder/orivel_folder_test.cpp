// ORIVEL's folder: the PATH and DLLPATH keys at start, and the folder the
// operator picks when the library is not found. The stand-in library sits in
// folders apart from the test program's (bin/tests holds none) and from the
// working folder; its trace names the full path of every copy loaded.
#include <windows.h>

#include <gtest/gtest.h>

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
// The title of every time the picker was shown.
Strings g_pickerTitles;

bool ScriptedPicker(HWND, const char* title, std::string* folder) {
  g_pickerTitles.push_back(title);
  if (g_picks.empty()) return false;
  *folder = g_picks.front();
  g_picks.erase(g_picks.begin());
  return true;
}

std::string WorkingFolder() {
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  return folder;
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
    Stock(orivel_.Path(), kOrivelRecords);
    Stock(work_.Path(), kWorkRecords, false);
  }
  void TearDown() override {
    cw::hostfolder::SetFolderPicker(previousPicker_);
    cw::SetHostLibraryFolder("");
  }

  // A log of `records` contacts, the control file, and the library if asked.
  void Stock(const std::string& folder, int records, bool library = true) {
    CreateDirectoryA(folder.c_str(), nullptr);
    cwtest::WriteLog(std::vector<cwtest::LogLine>(records, cwtest::Contact("JA1AAA", "J  ")), folder + "\\" + kLog);
    cwtest::WriteFileBytes(folder + "\\" + kControl, "trace=" + trace_ + "\r\n");
    if (library) CopyFileA(cwtest::BinPath(kLibrary).c_str(), (folder + "\\" + kLibrary).c_str(), FALSE);
  }

  void WriteSettings(const std::string& text) { cwtest::WriteFileBytes(program_.File(kSettings), text); }
  int StartUp() { return cw::hostfolder::StartUpRecordCount(nullptr, settings_); }
  // The folders the libraries loaded so far came from, in order.
  Strings LoadedFrom() const {
    Strings folders;
    for (const std::string& path : cwtest::TraceLoadedPaths(trace_)) folders.push_back(FoldedPath(path));
    return folders;
  }
  std::string LibraryIn(const std::string& folder) const { return FoldedPath(folder + "\\" + kLibrary); }
  // A search's load after start-up: where does it take the library from?
  bool LoadsAgain() {
    const bool loaded = cw::LoadHostLibrary() == 0;
    if (loaded) cw::UnloadHostLibrary();
    return loaded;
  }

  ScratchFolder orivel_;
  ScratchFolder program_;
  ScratchFolder work_;  // last: the current folder
  std::string trace_ = work_.File("orivel.trace");
  cw::CIniSettings settings_{program_.File(kProgram).c_str()};
  cwtest::MessageCapture messages_;
  cw::hostfolder::FolderPicker previousPicker_ = nullptr;
};

// ---- the keys at start ----

struct KeysCase {
  const char* name;
  const char* settings;       // with <orivel> for ORIVEL's folder
  bool libraryInWorkFolder;   // a copy the bare-name load would find
  const char* workingFolder;  // "orivel" or "work" after start-up
  const char* loadedFrom;     // "orivel", "work", or "" for no load
  int count;
  Strings messages;
};
void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }

class FolderKeysTest : public OrivelFolderTest, public ::testing::WithParamInterface<KeysCase> {
 protected:
  std::string Folder(const std::string& role) { return role == "orivel" ? orivel_.Path() : work_.Path(); }
};

TEST_P(FolderKeysTest, WorkingFolderLibraryAndCount) {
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
  EXPECT_EQ(FoldedPath(WorkingFolder()), FoldedPath(Folder(c.workingFolder)));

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
        KeysCase{"Neither", "", true, "work", "work", kWorkRecords, {}},
        KeysCase{"NeitherWithEmptyValues", "[Aplication]\r\nPATH=\r\nDLLPATH=\r\n", true, "work", "work",
                 kWorkRecords, {}},
        // The library by its full path; the copy in the working folder is never loaded.
        KeysCase{"LibraryFolderOnly", "[Aplication]\r\nDLLPATH=<orivel>\r\n", true, "work", "orivel", kWorkRecords,
                 {}},
        KeysCase{"LibraryFolderWithSeparator", "[Aplication]\r\nDLLPATH=<orivel>\\\r\n", true, "work", "orivel",
                 kWorkRecords, {}},
        // The log's folder becomes the working folder; the bare name finds the library there.
        KeysCase{"LogFolderOnly", "[Aplication]\r\nPATH=<orivel>\r\n", false, "orivel", "orivel", kOrivelRecords, {}},
        KeysCase{"Both", "[Aplication]\r\nPATH=<orivel>\r\nDLLPATH=<orivel>\r\n", true, "orivel", "orivel",
                 kOrivelRecords, {}},
        // A log folder that does not exist leaves the working folder alone.
        KeysCase{"LogFolderMissing", "[Aplication]\r\nPATH=<orivel>\\gone\r\n", true, "work", "work", kWorkRecords,
                 {}},
        // A library folder without the library: no other copy stands in, and no picker (the key is set).
        KeysCase{"LibraryFolderWithoutLibrary", "[Aplication]\r\nDLLPATH=<orivel>\\gone\r\n", true, "work", "",
                 cw::hostfolder::kNoCount, {cw::msg::kLibraryMissing}},
        // Keys in the other section are not ORIVEL's folder.
        KeysCase{"KeysInListSection", "[List]\r\nPATH=<orivel>\r\nDLLPATH=<orivel>\r\n", true, "work", "work",
                 kWorkRecords, {}}),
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
  Strings messages;
  int count;
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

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
  EXPECT_EQ(messages_.Texts(), c.messages);
  // Shown once for each pick, and once more for the Cancel.
  EXPECT_EQ(g_pickerTitles, Strings(c.picks.size() + (accepted ? 0 : 1), cw::msg::kChooseOrivelFolder));

  cw::CIniSettings reread(program_.File(kProgram).c_str());
  if (accepted) {
    // The folder is ORIVEL's from now on: for this run and, through the keys, the next.
    EXPECT_EQ(WorkingFolder(), orivel_.Path());
    EXPECT_EQ(cw::HostLibraryFolder(), orivel_.Path());
    EXPECT_STREQ(reread.ReadString("PATH"), orivel_.Path().c_str());
    EXPECT_STREQ(reread.ReadString("DLLPATH"), orivel_.Path().c_str());
    ASSERT_TRUE(LoadsAgain());
    EXPECT_EQ(LoadedFrom().back(), LibraryIn(orivel_.Path()));
  } else {
    // Everything as before the first pick.
    EXPECT_EQ(WorkingFolder(), work_.Path());
    EXPECT_EQ(cw::HostLibraryFolder(), "");
    EXPECT_FALSE(cwtest::FileExists(program_.File(kSettings)));
    EXPECT_FALSE(LoadsAgain());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PickFolderTest,
    ::testing::Values(
        PickCase{"Accepted", {"orivel"}, {cw::msg::kLibraryMissing}, kOrivelRecords},
        PickCase{"RefusedThenAccepted",
                 {"empty", "held", "orivel"},
                 {cw::msg::kLibraryMissing, cw::msg::kLibraryMissing, cw::msg::kQuitOrivel},
                 kOrivelRecords},
        PickCase{"Cancelled", {}, {cw::msg::kLibraryMissing}, cw::hostfolder::kNoCount},
        PickCase{"RefusedThenCancelled",
                 {"empty", "held"},
                 {cw::msg::kLibraryMissing, cw::msg::kLibraryMissing, cw::msg::kQuitOrivel},
                 cw::hostfolder::kNoCount}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

TEST_F(OrivelFolderTest, NoPickerWhereTheLibraryLoadsButTheLogIsHeld) {
  work_.CopyFromBin();
  cwtest::WriteFileBytes(work_.File(kControl), "trace=" + trace_ + "\r\nfail_open=*\r\n");
  EXPECT_EQ(StartUp(), cw::hostfolder::kNoCount);
  EXPECT_EQ(messages_.Texts(), (Strings{cw::msg::kQuitOrivel}));
  EXPECT_TRUE(g_pickerTitles.empty());
}

// Where the keys cannot be kept, the picked folder serves this run all the same, without a word.
struct UnsavedCase {
  const char* name;
  bool settingsFileIsAFolder;
  // A folder whose path the settings store could not read back whole.
  bool folderTooLongToReadBack;
};
void PrintTo(const UnsavedCase& c, std::ostream* os) { *os << c.name; }

class UnsavedFolderTest : public OrivelFolderTest, public ::testing::WithParamInterface<UnsavedCase> {};

TEST_P(UnsavedFolderTest, ServesThisRunAndSaysNothingMore) {
  const UnsavedCase& c = GetParam();
  std::string folder = orivel_.Path();
  if (c.folderTooLongToReadBack) {
    folder = orivel_.File(std::string(cw::kSettingsTextSize, 'x'));
    Stock(folder, kOrivelRecords);
  }
  if (c.settingsFileIsAFolder) {
    ASSERT_TRUE(CreateDirectoryA(program_.File(kSettings).c_str(), nullptr));
  }
  g_picks = {folder};

  EXPECT_EQ(StartUp(), kOrivelRecords);
  EXPECT_EQ(messages_.Texts(), (Strings{cw::msg::kLibraryMissing}));
  EXPECT_EQ(WorkingFolder(), folder);
  EXPECT_EQ(cw::HostLibraryFolder(), folder);
  cw::CIniSettings reread(program_.File(kProgram).c_str());
  EXPECT_STREQ(reread.ReadString("PATH"), "");
  EXPECT_STREQ(reread.ReadString("DLLPATH"), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnsavedFolderTest,
                         ::testing::Values(UnsavedCase{"SettingsFileIsAFolder", true, false},
                                           UnsavedCase{"FolderTooLongToReadBack", false, true}),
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
