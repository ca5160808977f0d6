// A real station log (3546 contacts from an ADIF export, 51 cards received),
// converted to the stand-in's format at build time: search and update meet
// real-world oddities such as empty call signs and placeholder dates.
#include <gtest/gtest.h>

#include <string>

#include "qsllist/operations.h"
#include "qsllist/row_text.h"
#include "test_list_host.h"
#include "test_support.h"

namespace {

constexpr int kRecords = 3546;
constexpr int kUnreceived = kRecords - 51;
constexpr int kUnreceivedWithNMark = 3075;  // the card was never sent either

class RealLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string log = cwtest::BinPath("tests\\data\\real-log.ovd");
    if (!cwtest::FileExists(log)) GTEST_SKIP() << "the real log was not converted (no ADIF sample here)";
    folder_.CopyFromBin();
    CopyFileA(log.c_str(), folder_.File("orivel.ovd").c_str(), FALSE);
  }

  std::string Search(bool hideN) {
    host_.startText = "1";
    host_.hideN = hideN;
    cw::OnSearch(host_, folder_.Orivel());
    return host_.shownText;
  }

  cwtest::ScratchFolder folder_;
  cwtest::TestListHost host_;
  cwtest::MessageCapture messages_;
};

TEST_F(RealLogTest, ListsEveryContactWithoutACard) {
  EXPECT_EQ(Search(false), std::to_string(kUnreceived));
  EXPECT_EQ(host_.List().GetItemCount(), kUnreceived);
  // The export starts with placeholder records that have no call sign.
  EXPECT_EQ(host_.List().GetItemText(0, cw::kColCall), "");
  EXPECT_EQ(host_.List().GetItemText(0, cw::kColDate), "70/01/01");
  EXPECT_EQ(Search(true), std::to_string(kUnreceived - kUnreceivedWithNMark));
  EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(RealLogTest, MarkingEveryListedCardEmptiesTheNextSearch) {
  const int listed = kUnreceived - kUnreceivedWithNMark;
  ASSERT_EQ(Search(true), std::to_string(listed));
  for (int row = 0; row < listed; ++row) host_.Tick(row);
  host_.markText = "J";
  cw::OnUpdateReceipts(host_, folder_.Orivel());
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{std::to_string(listed) + "個のQSLカード受領を更新しました"}));
  EXPECT_EQ(host_.shownText, "0");
  EXPECT_EQ(Search(true), "0");
  EXPECT_EQ(Search(false), std::to_string(kUnreceivedWithNMark));
}

}  // namespace
