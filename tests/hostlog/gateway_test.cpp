// The gateway against the stand-in library, loaded from the folder handed to
// it (the current one, mostly), with the library's own call trace as the
// witness.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "hostlog/library_place.h"
#include "hostlog/log_gateway.h"
#include "test_support.h"

namespace {

using cwtest::Contact;
using cwtest::ScratchFolder;

bool LibraryIsLoaded() { return GetModuleHandleA("orivel50.dll") != nullptr; }

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string::size_type at = 0;
  while (at < line.size()) {
    std::string::size_type end = line.find(' ', at);
    if (end == std::string::npos) end = line.size();
    words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

class GatewayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.CopyFromBin();
    cwtest::WriteLog({Contact("JA1ABC", "J  "), Contact("JH2XYZ", "N  "), Contact("7K3AAA", "J *")});
    cwtest::EnableTrace();
  }
  ScratchFolder folder_;
};

TEST_F(GatewayTest, ProbeOpensAsOrivelInATemporaryContextAndCloses) {
  ASSERT_EQ(cw::LoadHostLibrary(folder_.Path()), 0);
  EXPECT_EQ(cw::ProbeRecordCount(), 3);
  cw::UnloadHostLibrary();
  EXPECT_FALSE(LibraryIsLoaded());

  const auto trace = cwtest::TraceLines();
  ASSERT_EQ(cwtest::TraceCalls(),
            (std::vector<std::string>{"attach", "SetDbsShare", "OrivelOpen", "OrivelClose", "detach"}));
  EXPECT_EQ(trace[1], "SetDbsShare 1");
  const auto open = Words(trace[2]);
  ASSERT_EQ(open.size(), 7u);
  EXPECT_EQ(open[1], "0");
  EXPECT_EQ(open[3], "orivel");
  EXPECT_EQ(open[4], "0");
  EXPECT_EQ(open[6], "0");
  const auto close = Words(trace[3]);
  EXPECT_EQ(close[1], open[2]) << "closed another context than it opened";
  EXPECT_EQ(close[2], "0");
}

TEST_F(GatewayTest, SearchCycleReadsInTheSharedContext) {
  ASSERT_EQ(cw::LoadHostLibrary(folder_.Path()), 0);
  ASSERT_EQ(cw::ProbeRecordCount(), 3);
  ASSERT_EQ(cw::OpenLog(), 0);
  unsigned char* first = cw::ReadRecord(1);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(reinterpret_cast<char*>(first), "JA1ABC");
  unsigned char* third = cw::ReadRecord(3);
  EXPECT_EQ(third, first) << "one shared record buffer";
  EXPECT_STREQ(reinterpret_cast<char*>(third), "7K3AAA");
  EXPECT_EQ(third[cw::orivel::kReceiptMarkOffset], '*');
  EXPECT_EQ(cw::ReadRecord(4), nullptr);
  EXPECT_EQ(cw::ReadRecord(0), nullptr);
  cw::CloseLog();
  cw::UnloadHostLibrary();

  const auto trace = cwtest::TraceLines();
  ASSERT_EQ(cwtest::TraceCalls(), (std::vector<std::string>{"attach", "SetDbsShare", "OrivelOpen", "OrivelClose",
                                                      "SetDbsShare", "OrivelOpen", "ORV_readv", "ORV_readv",
                                                      "ORV_readv", "ORV_readv", "OrivelClose", "detach"}));
  const auto probeOpen = Words(trace[2]);
  const auto open = Words(trace[5]);
  EXPECT_EQ(open[3], "orivel.ovd");
  EXPECT_NE(open[2], probeOpen[2]) << "the probe must use a context of its own";
  for (int i = 6; i <= 10; ++i) EXPECT_EQ(Words(trace[i])[1], open[2]) << trace[i];
}

// The library takes the mark as an int whose upper bits it leaves undefined:
// only the low byte may carry it. A byte with its top bit set (a Shift-JIS
// lead byte) would reach the library sign-extended if the char went as it is.
TEST_F(GatewayTest, MarkTravelsInTheLowByteAndReachesTheLogFile) {
  struct Case {
    char mark;
    const char* traced;
  };
  const Case cases[] = {{'*', "0x0000002A"}, {'\x82', "0x00000082"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.traced);
    cwtest::WriteLog({Contact("JA1ABC", "J  "), Contact("JH2XYZ", "N  "), Contact("7K3AAA", "J *")});
    DeleteFileA("orivel.trace");
    const std::string before = cwtest::ReadFileBytes("orivel.ovd");
    ASSERT_EQ(cw::LoadHostLibrary(folder_.Path()), 0);
    ASSERT_EQ(cw::OpenLog(), 0);
    cw::MarkReceived(2, c.mark);
    unsigned char* record = cw::ReadRecord(2);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record[cw::orivel::kReceiptMarkOffset], static_cast<unsigned char>(c.mark));
    cw::CloseLog();
    cw::UnloadHostLibrary();

    const auto trace = cwtest::TraceLines();
    ASSERT_EQ(cwtest::TraceCalls(), (std::vector<std::string>{"attach", "SetDbsShare", "OrivelOpen", "QSL_Rcv",
                                                              "ORV_readv", "OrivelClose", "detach"}));
    const auto write = Words(trace[3]);
    EXPECT_EQ(write[2], "2");
    EXPECT_EQ(write[3], c.traced);
    const std::string after = cwtest::ReadFileBytes("orivel.ovd");
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
    EXPECT_EQ(changed, 1);
    EXPECT_NE(after.find(std::string("JH2XYZ\t26/12/01\t1230\t100110\tN ") + c.mark), std::string::npos);
  }
}

TEST_F(GatewayTest, LockedLogFailsTheProbeWithoutAClose) {
  cwtest::WriteControl("trace=orivel.trace\r\nfail_open=*\r\n");
  ASSERT_EQ(cw::LoadHostLibrary(folder_.Path()), 0);
  EXPECT_EQ(cw::ProbeRecordCount(), -1);
  EXPECT_NE(cw::OpenLog(), 0);
  cw::UnloadHostLibrary();
  EXPECT_EQ(cwtest::TraceCalls(),
            (std::vector<std::string>{"attach", "SetDbsShare", "OrivelOpen", "SetDbsShare", "OrivelOpen",
                                      "detach"}));
}

TEST_F(GatewayTest, EmptyLogHasNoRecords) {
  cwtest::WriteLog({});
  ASSERT_EQ(cw::LoadHostLibrary(folder_.Path()), 0);
  EXPECT_EQ(cw::ProbeRecordCount(), 0);
  cw::UnloadHostLibrary();
}

TEST(GatewayLoad, MissingLibraryFails) {
  ScratchFolder folder;
  EXPECT_EQ(cw::LoadHostLibrary(folder.Path()), -1);
  EXPECT_EQ(cw::LoadHostLibrary(""), -1) << "by its bare name";
  EXPECT_FALSE(LibraryIsLoaded());
}

TEST(GatewayLoad, LibraryWithoutAllEntryPointsIsReleasedAndRefused) {
  ScratchFolder folder;
  folder.CopyFromBin("variants\\missing_entry\\orivel50.dll");
  cwtest::EnableTrace();
  EXPECT_EQ(cw::LoadHostLibrary(folder.Path()), -1);
  EXPECT_FALSE(LibraryIsLoaded());
  EXPECT_EQ(cwtest::TraceLines(), (std::vector<std::string>{"attach " + folder.File("orivel50.dll"), "detach"}));
}

// The scopes of one operation, left normally or by an exception: the log is
// closed before the library goes, and only a log that opened is closed.
TEST_F(GatewayTest, ScopesCloseTheLogBeforeTheLibraryGoesOnEveryPath) {
  const struct Case {
    const char* name;
    const char* control;  // orivel.ctl besides the trace
    bool throws;          // the operation ends by an exception
    bool opened;
    std::vector<std::string> calls;
  } cases[] = {
      {"Normal", "", false, true, {"attach", "SetDbsShare", "OrivelOpen", "ORV_readv", "OrivelClose", "detach"}},
      {"Exception", "", true, true, {"attach", "SetDbsShare", "OrivelOpen", "ORV_readv", "OrivelClose", "detach"}},
      {"LockedLog", "fail_open=*\r\n", true, false, {"attach", "SetDbsShare", "OrivelOpen", "detach"}},
  };
  for (const Case& c : cases) {
    cwtest::WriteControl(std::string("trace=orivel.trace\r\n") + c.control);
    DeleteFileA("orivel.trace");
    bool opened = false;
    try {
      cw::CHostLibraryScope library(folder_.Orivel());
      cw::COpenLogScope log(library);
      opened = log.Opened();
      if (opened) cw::ReadRecord(1);
      if (c.throws) throw std::runtime_error("the operation failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(opened, c.opened) << c.name;
    EXPECT_EQ(cwtest::TraceCalls(), c.calls) << c.name;
    EXPECT_FALSE(LibraryIsLoaded()) << c.name;
  }
}

TEST(GatewayLoad, NoLibraryNoLogScope) {
  ScratchFolder folder;
  cw::CHostLibraryScope library(folder.Orivel());
  cw::COpenLogScope log(library);
  EXPECT_FALSE(library.Loaded());
  EXPECT_FALSE(log.Opened());
}

// ORIVEL's folder as handed to one operation's scope. Three folders apart:
// the library's (the stand-in alone), the log's (a log of three and a copy
// of the library) and the working folder (a log of one and a copy of its
// own). The library comes from the library's folder and nowhere else; by
// its bare name, it is looked for in the log's folder (the working folder
// while the scope lasts), never in the working folder as it was. The
// working folder is put back at the scope's end.
TEST(GatewayFolder, TheLibraryComesFromTheFolderHandedAndTheLogFromTheLogsFolder) {
  ScratchFolder library;
  ScratchFolder logFolder;
  ScratchFolder emptyFolder;
  ScratchFolder work;  // last: the current folder
  const std::string trace = work.File("orivel.trace");
  library.CopyFromBin();
  for (ScratchFolder* folder : {&logFolder, &work}) {
    folder->CopyFromBin();
    cwtest::WriteFileBytes(folder->File("orivel.ctl"), "trace=" + trace + "\r\n");
  }
  cwtest::WriteLog({Contact("JA1ABC", "J  "), Contact("JH2XYZ", "J  "), Contact("7K3AAA", "J  ")},
                   logFolder.File("orivel.ovd"));
  cwtest::WriteLog({Contact("JA9WRK", "J  ")}, work.File("orivel.ovd"));

  const struct Case {
    const char* name;
    cw::OrivelFolder orivel;
    std::string loadedFrom;  // the library's full path; empty: nothing loads
  } cases[] = {
      {"LibraryFolder", {logFolder.Path(), library.Path()}, library.File("orivel50.dll")},
      {"LibraryFolderWithoutTheLibrary", {logFolder.Path(), emptyFolder.Path()}, ""},
      {"BareName", {logFolder.Path(), ""}, logFolder.File("orivel50.dll")},
      // A log folder gone since: nothing loads, or the library would open another log.
      {"LogFolderGone", {logFolder.File("gone"), library.Path()}, ""},
  };
  for (const Case& c : cases) {
    DeleteFileA(trace.c_str());
    {
      cw::CHostLibraryScope scope(c.orivel);
      EXPECT_EQ(scope.Loaded(), !c.loadedFrom.empty()) << c.name;
      if (scope.Loaded()) {
        EXPECT_EQ(cw::WorkingFolder(), logFolder.Path()) << c.name;
        EXPECT_EQ(cw::ProbeRecordCount(), 3) << c.name << ": the log folder's log";
      }
    }
    std::vector<std::string> loaded;
    for (const std::string& path : cwtest::TraceLoadedPaths(trace)) loaded.push_back(cwtest::FoldedPath(path));
    const std::vector<std::string> expected =
        c.loadedFrom.empty() ? std::vector<std::string>{} : std::vector<std::string>{cwtest::FoldedPath(c.loadedFrom)};
    EXPECT_EQ(loaded, expected) << c.name;
    EXPECT_FALSE(LibraryIsLoaded()) << c.name;
    EXPECT_EQ(cw::WorkingFolder(), work.Path()) << c.name;
  }
}

}  // namespace
