// The question before ticks are dropped, over a real list view: asked only
// when rows are ticked, with their number, and answered Yes or No; the ticks
// it counts, row by row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_list_host.h"
#include "test_support.h"
#include "tickguard/tick_guard.h"

namespace {

using Strings = std::vector<std::string>;

TEST(ConfirmDiscardTicks, AsksOnlyWhenTicksWouldGo) {
  cwtest::TestListHost host;
  for (const char* call : {"JA1AAA", "JA1BBB", "JA1CCC"}) host.AddRow({"1", "", call});
  cwtest::MessageCapture messages;

  EXPECT_EQ(cw::CountTickedRows(host.List()), 0);
  EXPECT_TRUE(cw::ConfirmDiscardTicks(host.Window(), host.List())) << "nothing ticked: go on";
  EXPECT_TRUE(messages.Texts().empty());

  host.Tick(0);
  host.Tick(2);
  EXPECT_EQ(cw::CountTickedRows(host.List()), 2);
  EXPECT_EQ(cw::TicksOfRows(host.List()), (std::vector<bool>{true, false, true}));
  const Strings asked{"チェックした2件はまだ書き込まれていません。破棄しますか"};
  EXPECT_FALSE(cw::ConfirmDiscardTicks(host.Window(), host.List())) << "No: stay";
  EXPECT_EQ(messages.Texts(), asked);
  messages.Clear();
  messages.AnswerQuestions(IDYES);
  EXPECT_TRUE(cw::ConfirmDiscardTicks(host.Window(), host.List())) << "Yes: go on";
  EXPECT_EQ(messages.Texts(), asked);
  EXPECT_EQ(cw::CountTickedRows(host.List()), 2) << "the question itself clears nothing";
}

}  // namespace
