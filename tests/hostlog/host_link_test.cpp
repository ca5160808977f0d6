// The call-sign hand-over, received by the stand-in ORIVEL window running in
// a process of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hostlog/host_link.h"
#include "orvwin_process.h"
#include "res/messages.h"
#include "test_list_host.h"
#include "test_support.h"

namespace {

using Strings = std::vector<std::string>;

// Gives two uppercase digits for each byte, high half first: "W1AW" becomes "57314157".
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  // Read as unsigned because a negative char, such as 0x82 where char is signed, would index
  // before the table.
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 0xF];
  }
  return hex;
}

// One buffer shared by all calls of SenderOf: the returned pointer shows the latest handle only,
// so use the text before the next call.
char SenderText[32];
const char* SenderOf(HWND hwnd) {
  // Eight digits is a minimum: a null handle gives 0x00000000, and a wider handle prints in full
  // and still fits.
  std::snprintf(SenderText, sizeof SenderText, "0x%08llX",
                static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(hwnd)));
  return SenderText;
}

// The six messages ORIVEL is sent for one call sign, as the window records them.
Strings HandOver(const std::string& call, HWND sender) {
  char line[256];
  Strings lines;
  // These two messages carry the call itself; the four after them, codes 4 to 7, each carry a
  // single space (0x20).
  const unsigned codes[] = {0x00020010, 0x00030000};
  for (unsigned code : codes) {
    std::snprintf(line, sizeof line, "dwData=0x%08X cb=%u bytes=%s sender=%s", code,
                  static_cast<unsigned>(call.size()), Hex(call).c_str(), SenderOf(sender));
    lines.push_back(line);
  }
  for (unsigned code = 4; code <= 7; ++code) {
    std::snprintf(line, sizeof line, "dwData=0x%08X cb=1 bytes=20 sender=%s", code, SenderOf(sender));
    lines.push_back(line);
  }
  return lines;
}

// The window process starts in SetUp, when the members, the scratch folder among them, already
// exist, and is ended in TearDown before they are destroyed.
class HostLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<cwtest::OrvwinProcess>("--hidden");
    ASSERT_TRUE(window_->WaitReady());
  }
  void TearDown() override { window_.reset(); }

  Strings Received() {
    Strings lines = cwtest::ReadLines(cwtest::OrvwinProcess::RecordPath());
    // Needs at least one line in the record, as erasing from an empty vector is undefined.
    lines.erase(lines.begin());  // "ready"
    return lines;
  }

  void AddCalls(const Strings& calls) {
    for (const std::string& call : calls) host_.AddRow({"     1", "", call});
  }

  void DoubleClick() { cw::OnListDoubleClick(host_.List(), host_.Window()); }

  cwtest::ScratchFolder folder_;
  cwtest::TestListHost host_;
  cwtest::MessageCapture messages_;
  std::unique_ptr<cwtest::OrvwinProcess> window_;
};

TEST_F(HostLinkTest, HandsOverAtMostSixBytesInSixMessages) {
  struct Case {
    std::string cell;
    std::string sent;
  } cases[] = {
      {"JA1ABCD", "JA1ABC"},
      {"W1AW", "W1AW"},
      {"JA1AB", "JA1AB"},
      {"JA1ＡＢ", "JA1\x82\x60\x82"},  // the cut goes through a double-byte character
  };
  // One window serves all cases and its record keeps growing, so each case compares only the six
  // lines after those already seen: the second case expects 12 in all and checks the last six.
  std::size_t seen = 0;
  for (const Case& c : cases) {
    // Leaves the new call as row 0, the row selected below.
    host_.List().DeleteAllItems();
    AddCalls({c.cell});
    host_.Select(0);
    DoubleClick();
    Strings received = Received();
    // Must stop the test on a mismatch: with fewer lines, the iterator below could pass the end.
    ASSERT_EQ(received.size(), seen + 6) << c.cell;
    EXPECT_EQ(Strings(received.begin() + static_cast<long>(seen), received.end()), HandOver(c.sent, host_.Window()));
    seen = received.size();
  }
  EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(HostLinkTest, LowestSelectedRowWins) {
  AddCalls({"JA1AAA", "JA2BBB", "JA3CCC", "JA4DDD"});
  // Row 1 is neither the first nor the last one selected, so going by the order of selection would
  // give the wrong call.
  host_.Select(3);
  host_.Select(1);
  host_.Select(2);
  DoubleClick();
  EXPECT_EQ(Received(), HandOver("JA2BBB", host_.Window()));
}

TEST_F(HostLinkTest, NothingHappensWithoutACallToHandOver) {
  AddCalls({"JA1AAA", "", " JA1BBB"});
  DoubleClick();  // no selection at all
  host_.Select(1);  // empty cell
  DoubleClick();
  // Row 1 must be deselected, or its empty cell would still be the lowest selected one and row 2
  // would go untested.
  host_.Select(1, false);
  host_.Select(2);  // a space-led cell
  DoubleClick();
  EXPECT_TRUE(Received().empty());
  EXPECT_TRUE(messages_.Texts().empty());
}

TEST(HostLinkAbsent, NoOrivelWindowIsReported) {
  // A window already open would take the call, and the expected message would not appear.
  ASSERT_EQ(FindWindowA("TOrvwin", nullptr), nullptr);
  cwtest::TestListHost host;
  cwtest::MessageCapture messages;
  host.AddRow({"     1", "", "JA1AAA"});
  host.Select(0);
  cw::OnListDoubleClick(host.List(), host.Window());
  EXPECT_EQ(messages.Texts(), (Strings{cw::msg::kOrivelNotRunning}));
  // Without a selection not even that is said.
  host.Select(0, false);
  // Drops the message checked above, so that the last check sees only the second double-click.
  messages.Clear();
  cw::OnListDoubleClick(host.List(), host.Window());
  EXPECT_TRUE(messages.Texts().empty());
}

TEST(HostLinkHung, AWindowThatStopsAnsweringGetsNoMoreAndIsReported) {
  cwtest::ScratchFolder folder;
  cwtest::MessageCapture messages;
  cwtest::OrvwinProcess window("--hidden --hang-after 2");
  ASSERT_TRUE(window.WaitReady());
  cw::SendCallToHost(nullptr, "JA1AAA");  // returns after the time-out
  EXPECT_EQ(messages.Texts(), (Strings{cw::msg::kOrivelNotResponding}));
  // The first message was answered; the second was taken but never answered,
  // and nothing followed it.
  Strings expected = HandOver("JA1AAA", nullptr);
  // Keeps the two messages that carry the call; the four single-space ones must not arrive.
  expected.resize(2);
  const Strings lines = cwtest::ReadLines(cwtest::OrvwinProcess::RecordPath());
  EXPECT_EQ(Strings(lines.begin() + 1, lines.end()), expected);
  window.Kill();
}

TEST(HostLinkLookup, WindowIsLookedUpAnewEachTime) {
  cwtest::ScratchFolder folder;
  cwtest::MessageCapture messages;
  cw::SendCallToHost(nullptr, "JA1AAA");
  EXPECT_EQ(messages.Texts(), (Strings{cw::msg::kOrivelNotRunning}));
  {
    cwtest::OrvwinProcess window("--hidden");
    ASSERT_TRUE(window.WaitReady());
    cw::SendCallToHost(nullptr, "JA1AAA");
    // The "ready" line and the six messages.
    EXPECT_EQ(cwtest::ReadLines(cwtest::OrvwinProcess::RecordPath()).size(), 7u);
  }
  cw::SendCallToHost(nullptr, "JA1AAA");
  // One message from before the window opened and one from after it closed; the call made while it
  // was open added none.
  EXPECT_EQ(messages.Texts().size(), 2u);
}

}  // namespace
