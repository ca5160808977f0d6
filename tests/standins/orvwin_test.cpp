// The ORIVEL window stand-in, started as a process of its own: its window,
// its record of WM_COPYDATA messages, and the lock it holds on the log.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "orvwin_process.h"
#include "standin_harness.h"
#include "test_support.h"

namespace {

using cwtest::Contact;
using cwtest::ScratchFolder;
using standins_test::Context;
using standins_test::Library;
using cwtest::OrvwinProcess;
using standins_test::TraceAddress;

constexpr int kOk = 0;
constexpr int kOpenLocked = 32;
constexpr DWORD kExitOk = 0;
constexpr DWORD kExitBadArguments = 2;
constexpr DWORD kExitHoldFailed = 3;
constexpr char kWindowClass[] = "TOrvwin";
constexpr char kDefaultTitle[] = "ORIVEL (stand-in)";

// Clearing the open counter in SetUp keeps opens counted in one test from carrying into the next,
// and the parameterized fixtures below inherit this.
class OrvwinTest : public ::testing::Test {
 protected:
  void SetUp() override { standins_test::ResetOpenCount(); }
  ScratchFolder folder_;
};

// The TOrvwin window of that process, found by class as CardWatch finds it.
HWND FindByClass(const OrvwinProcess& orvwin) {
  // Several windows of this class may exist at once, so the walk resumes after each one until it
  // meets the handle that Window() found by process id. A null result means the class search never
  // reached that window.
  for (HWND window = FindWindowExA(nullptr, nullptr, kWindowClass, nullptr); window != nullptr;
       window = FindWindowExA(nullptr, window, kWindowClass, nullptr)) {
    if (window == orvwin.Window()) return window;
  }
  return nullptr;
}

TEST_F(OrvwinTest, HoldingTheLogMakesOrivelOpenFailUntilItEnds) {
  // The log has to exist before the process starts, because --hold names an existing file; a
  // missing one ends the process with kExitHoldFailed, as HoldOfMissingLog checks.
  folder_.CopyFromBin();
  cwtest::WriteLog({Contact("JA1ABC", "   "), Contact("JH1XYZ", "   ")});
  OrvwinProcess orvwin("--hidden --hold \"" + folder_.File("orivel.ovd") + "\"");
  ASSERT_TRUE(orvwin.WaitReady());

  Library lib;
  // The name with and without its extension must both run into the held log.
  for (const char* name : {"orivel", "orivel.ovd"}) {
    Context context;
    EXPECT_EQ(lib.open(0, context.Data(), name, 0), kOpenLocked) << name;
  }
  // Close waits for the process to end, and Windows closes a process's file handles at its end, so
  // the open below no longer meets the lock.
  EXPECT_EQ(orvwin.Close(), kExitOk);

  Context context;
  ASSERT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOk);
  EXPECT_EQ(context.Count(), 2);
  lib.close(context.Data(), 0);
}

TEST_F(OrvwinTest, RecordsEveryCopyDataMessageItReceives) {
  OrvwinProcess orvwin("--hidden");
  ASSERT_TRUE(orvwin.WaitReady());
  const HWND target = FindByClass(orvwin);
  ASSERT_NE(target, nullptr);
  // A real window handle is needed as wParam, since each recorded line must end with the sender's
  // address. This window is never shown.
  const HWND sender = CreateWindowA("STATIC", "sender", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(sender, nullptr);
  const std::string senderText = TraceAddress(sender);

  // One message and the record line expected for it. The size leaves out the terminating null:
  // "JA1ABC" gives cb=6 and bytes 4A4131414243, while the double-byte character plus backslash
  // gives cb=3 and 8E525C.
  struct Sent {
    ULONG_PTR dwData;
    std::string bytes;
    std::string line;
  };
  // The hand-over of one call sign, then an empty message and double-byte text.
  const std::vector<Sent> messages = {
      {0x00020010, "JA1ABC", "dwData=0x00020010 cb=6 bytes=4A4131414243 sender=" + senderText},
      {0x00030000, "JA1ABC", "dwData=0x00030000 cb=6 bytes=4A4131414243 sender=" + senderText},
      {4, " ", "dwData=0x00000004 cb=1 bytes=20 sender=" + senderText},
      {5, " ", "dwData=0x00000005 cb=1 bytes=20 sender=" + senderText},
      {6, " ", "dwData=0x00000006 cb=1 bytes=20 sender=" + senderText},
      {7, " ", "dwData=0x00000007 cb=1 bytes=20 sender=" + senderText},
      {9, "", "dwData=0x00000009 cb=0 bytes= sender=" + senderText},
      {0x00020010, "山\\", "dwData=0x00020010 cb=3 bytes=8E525C sender=" + senderText},
  };
  // The record already holds the ready line that WaitReady looked for, so the expected list starts
  // with it and grows by one line per message.
  std::vector<std::string> expected = {"ready"};
  for (const Sent& m : messages) {
    COPYDATASTRUCT data;
    data.dwData = m.dwData;
    data.cbData = static_cast<DWORD>(m.bytes.size());
    // An empty message goes out as a null pointer with cbData 0, which must still be recorded,
    // with nothing after "bytes=".
    data.lpData = m.bytes.empty() ? nullptr : const_cast<char*>(m.bytes.data());
    // WM_COPYDATA must be sent, not posted: the data is valid only during the call, and the return
    // shows that the receiver has handled it.
    EXPECT_EQ(SendMessageA(target, WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&data)),
              TRUE);
    expected.push_back(m.line);
    // Comparing the whole file after each send also catches lines that are repeated, lost or out
    // of order, and there is no polling to hide a late write.
    EXPECT_EQ(cwtest::ReadLines(OrvwinProcess::RecordPath()), expected) << "written before the send returns";
  }
  DestroyWindow(sender);
  EXPECT_EQ(orvwin.Close(), kExitOk);
}

// One set of options and the window they must produce. The name becomes part of the test's name,
// so it must be unique and made of letters and digits.
struct WindowCase {
  const char* name;
  const char* arguments;
  bool visible;
  const char* title;
};

// Cases print as their names: ctest lists them by what gtest prints.
void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class OrvwinWindowTest : public OrvwinTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(OrvwinWindowTest, ShowsItsTitledWindowUnlessHiddenAndEndsOnClose) {
  OrvwinProcess orvwin(GetParam().arguments);
  ASSERT_TRUE(orvwin.WaitReady());
  const HWND window = FindByClass(orvwin);
  ASSERT_NE(window, nullptr);
  char title[128] = {};
  GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, GetParam().title);
  // IsWindowVisible returns a BOOL that may be any nonzero value, so it is reduced to true or
  // false before comparing.
  EXPECT_EQ(IsWindowVisible(window) != FALSE, GetParam().visible);
  EXPECT_EQ(GetParent(window), nullptr) << "a top-level window";
  EXPECT_EQ(orvwin.Close(), kExitOk);
}

INSTANTIATE_TEST_SUITE_P(Options, OrvwinWindowTest,
                         ::testing::Values(WindowCase{"Shown", "", true, kDefaultTitle},
                                           WindowCase{"Hidden", "--hidden", false, kDefaultTitle},
                                           WindowCase{"Titled", "--title \"ORIVEL 2\"", true, "ORIVEL 2"}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// One command line that must end the process by itself, with its exit code and what it leaves in
// the record.
struct FailureCase {
  const char* name;
  const char* arguments;
  DWORD exitCode;
  const char* firstWord;  // of the record file's only line; empty for none
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class OrvwinFailureTest : public OrvwinTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OrvwinFailureTest, EndsAtOnceWithoutAWindow) {
  OrvwinProcess orvwin(GetParam().arguments);
  // Without a started process WaitExit would return STILL_ACTIVE, which would look like a wrong
  // exit code.
  ASSERT_TRUE(orvwin.Started());
  EXPECT_EQ(orvwin.WaitExit(), GetParam().exitCode);
  // Read only after WaitExit, so that the process has finished writing.
  const auto lines = cwtest::ReadLines(OrvwinProcess::RecordPath());
  if (*GetParam().firstWord == '\0') {
    EXPECT_TRUE(lines.empty());
  } else {
    ASSERT_EQ(lines.size(), 1u);
    // Only the word before the first space is compared; with no space, find gives npos and substr
    // keeps the whole line.
    EXPECT_EQ(lines[0].substr(0, lines[0].find(' ')), GetParam().firstWord);
  }
}

// Bad arguments must leave no line even though --record comes first on the command line, whereas a
// failed hold is reported in the record.
INSTANTIATE_TEST_SUITE_P(Arguments, OrvwinFailureTest,
                         ::testing::Values(
                             FailureCase{"HoldOfMissingLog", "--hidden --hold nothere.ovd", kExitHoldFailed, "hold-failed"},
                             FailureCase{"UnknownOption", "--hidden --colour red", kExitBadArguments, ""},
                             FailureCase{"OptionWithoutValue", "--hidden --hold", kExitBadArguments, ""}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
