// The program's country file: the copy built into the resources, and a
// cty.csv beside the program used in its place.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "awards/program_country_file.h"
#include "awards_test_support.h"
#include "framework/format_text.h"
#include "messages.h"
#include "resource.h"
#include "test_support.h"

namespace {

using cw::awards::CCountryFile;
using cw::awards::LoadCountryFile;

constexpr int kJapan = 339, kUnitedStates = 291, kMonaco = 260;

TEST(ProgramCountryFile, TheBuiltInCopyIsTheBuildsFile) {
  // No cty.csv beside the test program: the built-in copy serves, unremarked.
  ASSERT_FALSE(cwtest::FileExists(cwtest::BinPath("tests\\cty.csv")));
  const CCountryFile& countries = cw::awards::ProgramCountryFile();
  // Compares addresses, not contents: both calls must hand out the same object.
  EXPECT_EQ(&countries, &cw::awards::ProgramCountryFile()) << "loaded once";
  EXPECT_EQ(kJapan, countries.EntityOf("JA1ABC"));
  EXPECT_EQ(kUnitedStates, countries.EntityOf("W1AW"));
  CCountryFile build;
  const std::string bytes = cwtest::ReadFileBytes(awardstest::CountryFileCopy());
  ASSERT_TRUE(build.Parse(bytes.data(), bytes.size()));
  EXPECT_EQ(build.Version(), countries.Version());
  EXPECT_EQ(build.EntityCount(), countries.EntityCount());
  EXPECT_EQ("", cw::awards::TakeCountryFileProblem());
}

TEST(ProgramCountryFile, TheProgramCarriesTheBuildsFile) {
  // Mapped as data only, so none of the program's code runs and its resources can still be read.
  const HMODULE program = LoadLibraryExA(cwtest::BinPath("CardWatch.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(nullptr, program);
  const HRSRC found = FindResourceA(program, MAKEINTRESOURCEA(IDR_COUNTRY_FILE), MAKEINTRESOURCEA(10));
  ASSERT_NE(nullptr, found) << "no country file among CardWatch.exe's resources";
  const HGLOBAL resource = LoadResource(program, found);
  ASSERT_NE(nullptr, resource);
  // Copied into a string before FreeLibrary, since the locked pointer leads into the mapped module
  // and is invalid once that is released.
  const std::string carried(static_cast<const char*>(LockResource(resource)), SizeofResource(program, found));
  FreeLibrary(program);
  // A plain true or false check, so that a mismatch reports the size instead of printing two whole
  // country files.
  EXPECT_TRUE(carried == cwtest::ReadFileBytes(awardstest::CountryFileCopy()))
      << "CardWatch.exe carries " << carried.size() << " bytes";
}

// Each test gets its own fixture, and no cty.csv exists in the scratch folder until the test
// writes one. Load returns the problem text, empty when there is none, and fills the given
// countries either from that file or from builtIn_. The built-in text knows only Japan and carries
// version VER20200101, which tells the two sources apart.
class CountryFileBeside : public ::testing::Test {
 protected:
  const std::string builtIn_ = "JA,Japan,339,AS,25,45,0,0,-9.0,JA =VER20200101;\n";
  cwtest::ScratchFolder folder_;
  std::string Beside() const { return folder_.File("cty.csv"); }
  std::string Load(CCountryFile& countries) const {
    return LoadCountryFile(Beside().c_str(), builtIn_.data(), builtIn_.size(), countries);
  }
};

TEST_F(CountryFileBeside, ANewerFileServesInsteadOfTheBuiltInOne) {
  // Holds Monaco but not Japan, so finding 3A2ABC and missing JA1ABC proves that the file replaces
  // the built-in copy rather than adding to it.
  cwtest::WriteFileBytes(Beside(), "3A,Monaco,260,EU,14,27,0,0,-1.0,3A =VER20991231;\r\n");
  CCountryFile countries;
  EXPECT_EQ("", Load(countries));
  EXPECT_EQ(kMonaco, countries.EntityOf("3A2ABC"));
  EXPECT_EQ(cw::awards::kNoEntity, countries.EntityOf("JA1ABC"));
  EXPECT_EQ("VER20991231", countries.Version());
}

TEST_F(CountryFileBeside, NoFileThereIsNoProblem) {
  CCountryFile countries;
  EXPECT_EQ("", Load(countries));
  EXPECT_EQ("VER20200101", countries.Version());
  // A null path is handled like a missing file: no problem is told and the built-in copy is
  // loaded.
  EXPECT_EQ("", LoadCountryFile(nullptr, builtIn_.data(), builtIn_.size(), countries));
  EXPECT_EQ(kJapan, countries.EntityOf("JA1ABC"));
}

// Four ways for something to be there and still not serve. Each must give the same message, naming
// the path, and leave the built-in entities loaded; only a missing file passes in silence.
TEST_F(CountryFileBeside, AFileThatCannotServeIsSaidAndTheBuiltInOneServes) {
  const std::string said = cw::FormatText(cw::msg::kCountryFileUnreadablePattern, Beside().c_str());
  {
    SCOPED_TRACE("no entity in it");
    cwtest::WriteFileBytes(Beside(), "<html>Not Found</html>\r\n");
    CCountryFile countries;
    EXPECT_EQ(said, Load(countries));
    EXPECT_EQ(kJapan, countries.EntityOf("JA1ABC"));
    EXPECT_EQ("VER20200101", countries.Version());
  }
  {
    SCOPED_TRACE("empty");
    cwtest::WriteFileBytes(Beside(), "");
    CCountryFile countries;
    EXPECT_EQ(said, Load(countries));
    EXPECT_EQ(kJapan, countries.EntityOf("JA1ABC"));
  }
  {
    SCOPED_TRACE("held open by another program without sharing");
    // The content is valid, so only the failure to open it can bring the message.
    cwtest::WriteFileBytes(Beside(), "3A,Monaco,260,EU,14,27,0,0,-1.0,3A;\r\n");
    // Share mode 0 refuses every further open while this handle lives, even from the same process.
    const HANDLE held = CreateFileA(Beside().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    CCountryFile countries;
    EXPECT_EQ(said, Load(countries));
    // The checks above do not end the test on failure, so the handle is closed either way. The
    // next block needs that to delete the file.
    CloseHandle(held);
    EXPECT_EQ(kJapan, countries.EntityOf("JA1ABC"));
  }
  {
    SCOPED_TRACE("a folder of that name");
    // The file from the block before has to go first, since a folder cannot be created under a
    // name already taken.
    DeleteFileA(Beside().c_str());
    ASSERT_TRUE(CreateDirectoryA(Beside().c_str(), nullptr));
    CCountryFile countries;
    EXPECT_EQ(said, Load(countries));
    EXPECT_EQ(kJapan, countries.EntityOf("JA1ABC"));
    RemoveDirectoryA(Beside().c_str());
  }
}

}  // namespace
