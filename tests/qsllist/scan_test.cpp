// The search against the stand-in library and a real list view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qsllist/operations.h"
#include "res/messages.h"
#include "test_list_host.h"
#include "test_support.h"
#include "unlisted/unlisted_contacts.h"

namespace {

using cwtest::Contact;
using cwtest::LogLine;
using Strings = std::vector<std::string>;

int CountOf(const Strings& calls, const std::string& call) {
  int n = 0;
  for (const std::string& c : calls) n += c == call;
  return n;
}

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.CopyFromBin(); }

  // A search in ORIVEL's folder: the fixture's, unless another is given.
  void Search(const std::string& start) { Search(start, folder_.Orivel()); }
  void Search(const std::string& start, const cw::OrivelFolder& folder) {
    host_.startText = start;
    cw::OnSearch(host_, folder);
  }

  cwtest::ScratchFolder folder_;
  cwtest::TestListHost host_;
  cwtest::MessageCapture messages_;
};

TEST_F(SearchTest, ListsUnreceivedRecordsWithTheirRowTexts) {
  LogLine full{"JA1ABC /P", "26/12/01", "1230", "1001", "J  ", "599", "59", "7", "CW", "TARO YAMADA", "東京都 新宿区"};
  LogLine wide{"JH2XYZ", "26/12/02", "0805", "100110", "   ", "59", "59", "1200", "FM", "山田　花子", "大阪市"};
  LogLine received = Contact("JR3RCV", "J *");
  LogLine nulMark = Contact("JE4NUL", "J");  // the record reads with NUL in place of the mark
  cwtest::WriteLog({full, received, wide, nulMark});
  host_.shownText = "old";

  Search("1");

  EXPECT_TRUE(messages_.Texts().empty());
  ASSERT_EQ(host_.Rows().size(), 3u);
  EXPECT_EQ(host_.Rows()[0], (Strings{"     1", "J", "JA1ABC", "26/12/01", "1230", "599", "59", "   7", "CW",
                                      "  1001", "TARO", "東京都"}));
  EXPECT_EQ(host_.Rows()[1], (Strings{"     3", "", "JH2XYZ", "26/12/02", "0805", "59", "59", "1200", "FM",
                                      "100110", "山田　花子", "大阪市"}));
  EXPECT_EQ(host_.Rows()[2][0], "     4");
  EXPECT_EQ(host_.Rows()[2][2], "JE4NUL");
  EXPECT_EQ(host_.shownText, "3");
  for (int row = 0; row < 3; ++row) EXPECT_FALSE(host_.List().GetCheck(row));
}

TEST_F(SearchTest, HideNBoxDecidesOnNMarkedRecordsOnly) {
  cwtest::WriteLog({Contact("JA1AAA", "N  "), Contact("JA1BBB", "n  "), Contact("JA1CCC", "J  "),
                    Contact("JA1DDD", "N *")});
  host_.hideN = true;
  Search("1");
  EXPECT_EQ(host_.Column(2), (Strings{"JA1BBB", "JA1CCC"}));

  host_.hideN = false;
  Search("1");
  EXPECT_EQ(host_.Column(2), (Strings{"JA1AAA", "JA1BBB", "JA1CCC"}));
  EXPECT_EQ(host_.Column(1), (Strings{"N", "n", "J"}));
}

TEST_F(SearchTest, StartTextsThatAreTaken) {
  std::vector<LogLine> log;
  for (int i = 1; i <= 20; ++i) log.push_back(Contact("JA1X" + std::to_string(i), "   "));
  cwtest::WriteLog(log);
  struct Case {
    const char* start;
    const char* firstNo;
    std::size_t rows;
  } cases[] = {
      {"1", "     1", 20}, {"12abc", "    12", 9}, {"  7", "     7", 14}, {"+3", "     3", 18},
      {"20", "    20", 1},  // the record count itself: only the last record
      // Full-width digits, pasted into the box, are digits.
      {"１２", "    12", 9}, {"1２", "    12", 9}, {"２０ａｂｃ", "    20", 1},
  };
  for (const Case& c : cases) {
    Search(c.start);
    EXPECT_TRUE(messages_.Texts().empty()) << c.start;
    ASSERT_EQ(host_.Rows().size(), c.rows) << c.start;
    EXPECT_EQ(host_.Rows()[0][0], c.firstNo) << c.start;
    EXPECT_EQ(host_.shownText, std::to_string(c.rows));
  }
}

TEST_F(SearchTest, StartTextsThatAreRefused) {
  cwtest::WriteLog({Contact("JA1AAA", "   "), Contact("JA1BBB", "   ")});
  // Other full-width signs are no digits: "＋", "－", the full-width space and the letter "Ｏ".
  for (const char* start : {"0", "", "abc", "-3", "3", "4294967297", "99999999999999999999999", "   ", "０", "３",
                            "＋１", "－１", "　１", "Ｏ"}) {
    host_.AddRow({"     9", "", "OLDROW"});
    host_.shownText = "keep";
    cwtest::WriteFileBytes("orivel.trace", "");
    cwtest::EnableTrace();
    messages_.Clear();
    Search(start);
    EXPECT_EQ(messages_.Texts(), (Strings{cw::msg::kBadRecord})) << start;
    EXPECT_EQ(host_.List().GetItemCount(), 0) << start;
    EXPECT_EQ(host_.shownText, "keep");
    const Strings calls = cwtest::TraceCalls();
    EXPECT_EQ(CountOf(calls, "OrivelOpen"), 1) << "only the probe opens: " << start;
    EXPECT_EQ(calls.back(), "detach") << start;
  }
}

TEST_F(SearchTest, EmptyLogRefusesEveryStart) {
  cwtest::WriteLog({});
  Search("0");
  Search("1");
  EXPECT_EQ(messages_.Texts(), (Strings{cw::msg::kBadRecord, cw::msg::kBadRecord}));
}

TEST_F(SearchTest, FailuresBeforeTheWalk) {
  cwtest::WriteLog({Contact("JA1AAA", "   ")});
  struct Case {
    const char* control;  // orivel.ctl besides the trace
    bool removeLibrary;
    const char* message;
    Strings calls;
  } cases[] = {
      {"", true, cw::msg::kLibraryMissing, {}},
      {"fail_open=1\r\n", false, cw::msg::kQuitOrivel, {"attach", "SetDbsShare", "OrivelOpen", "detach"}},
      // The log is taken between the probe and the open: told, not silent.
      {"fail_open=2\r\n",
       false,
       cw::msg::kQuitOrivel,
       {"attach", "SetDbsShare", "OrivelOpen", "OrivelClose", "SetDbsShare", "OrivelOpen", "detach"}},
  };
  for (const Case& c : cases) {
    cwtest::ScratchFolder inner;
    if (!c.removeLibrary) inner.CopyFromBin();
    cwtest::WriteLog({Contact("JA1AAA", "   ")});
    cwtest::WriteControl(std::string("trace=orivel.trace\r\n") + c.control);
    host_.AddRow({"     9", "", "OLDROW"});
    host_.shownText = "keep";
    messages_.Clear();
    Search("1", inner.Orivel());
    EXPECT_EQ(messages_.Texts(), (Strings{c.message})) << c.control;
    EXPECT_EQ(host_.List().GetItemCount(), 0);
    EXPECT_EQ(host_.shownText, "keep");
    EXPECT_EQ(cwtest::TraceCalls(), c.calls) << c.control;
  }
}

// A host that keeps the unlisted contacts in small blocks, so that even a
// short search has blocks readied ahead on a thread of their own.
class HostKeepingContacts : public cwtest::TestListHost {
 public:
  cw::CUnlistedContacts* Unlisted() override { return &kept_; }
  const cw::CUnlistedContacts& Kept() const { return kept_; }

 private:
  cw::CUnlistedContacts kept_{cw::CUnlistedContacts::kSmallestBlock};
};

TEST_F(SearchTest, OnlyASearchThatWalksLeavesAThreadToWaitFor) {
  std::vector<LogLine> log;
  for (int i = 0; i < 200; ++i) log.push_back(Contact("JA1AAA", "J *"));  // nothing listed, all kept
  struct Case {
    const char* control;
    const char* message;  // nullptr: none
    int waits;            // for the readying thread, at the close
  } cases[] = {
      {"", nullptr, 1},
      // The log is taken between the probe and the open: nothing was read,
      // so nothing was readied, and nothing is left behind to wait for.
      {"fail_open=2\r\n", cw::msg::kQuitOrivel, 0},
  };
  for (const Case& c : cases) {
    cwtest::WriteLog(log);
    cwtest::WriteControl(c.control);
    messages_.Clear();
    cwtest::HelperWaitCount waits;
    {
      HostKeepingContacts host;
      host.startText = "1";
      cw::OnSearch(host, folder_.Orivel());
    }
    EXPECT_EQ(messages_.Texts(), c.message ? Strings{c.message} : Strings{}) << c.control;
    EXPECT_EQ(waits.Waits(), c.waits) << c.control;
    EXPECT_EQ(waits.WaitsBelowNormal(), 0) << c.control;
  }
}

const cw::awards::CCountryFile& JapanOnly() {
  static const cw::awards::CCountryFile countries = [] {
    static const char kJapan[] = "JA,Japan,339,AS,25,45,36.40,-138.38,-9.0,JA JH JR;\n";
    cw::awards::CCountryFile file;
    file.Parse(kJapan, sizeof kJapan - 1);
    return file;
  }();
  return countries;
}

// Only a walk from record 1 to the end of the log reads every received card:
// only then are the awards its kept contacts confirm reckoned, from their
// calls and Code fields.
TEST_F(SearchTest, AWalkOfTheWholeLogLeavesTheAwardsOfItsReceivedCards) {
  std::vector<LogLine> log = {Contact("JA1AAA", "J *"), Contact("JH2BBB", "   "), Contact("JR3CCC", "J J")};
  log[0].code = "1001";
  log[2].code = "25001A";
  const struct Case {
    const char* name;
    const char* start;
    const char* control;
    int unreceivedAfter;  // this many more unreceived records at the end
    bool wholeLog;
  } cases[] = {
      {"from record 1", "1", "", 0, true},
      {"from record 2", "2", "", 0, false},
      {"a record within the log unreadable", "1", "fail_read_from=3\r\n", 0, false},
      {"stopped by the row cap", "1", "", 5000, false},
  };
  for (const Case& c : cases) {
    std::vector<LogLine> records = log;
    records.insert(records.end(), static_cast<std::size_t>(c.unreceivedAfter), Contact("JA9ZZZ", "   "));
    cwtest::WriteLog(records);
    cwtest::WriteControl(c.control);
    messages_.Clear();
    HostKeepingContacts host;
    host.Unlisted()->CountAwards(&JapanOnly, "");
    host.startText = c.start;
    cw::OnSearch(host, folder_.Orivel());
    cw::CUnlistedContacts& kept = *host.Unlisted();
    EXPECT_EQ(kept.WholeLogRead(), c.wholeLog) << c.name;
    kept.WaitForAwards();
    const cw::awards::CAwardTally* confirmed = kept.ConfirmedAwards();
    ASSERT_EQ(confirmed != nullptr, c.wholeLog) << c.name;
    if (confirmed == nullptr) continue;
    EXPECT_TRUE(confirmed->IsConfirmed(cw::awards::Award::kJcc, 1001)) << c.name;
    EXPECT_TRUE(confirmed->IsConfirmed(cw::awards::Award::kJcg, 25001)) << c.name;
    EXPECT_EQ(confirmed->Confirmed(cw::awards::Award::kWaja), 2) << c.name;
  }
}

TEST_F(SearchTest, WholeCycleInOrderAndReleased) {
  cwtest::WriteLog({Contact("JA1AAA", "   "), Contact("JA1BBB", "J *")});
  cwtest::EnableTrace();
  Search("1");
  EXPECT_EQ(cwtest::TraceCalls(),
            (Strings{"attach", "SetDbsShare", "OrivelOpen", "OrivelClose", "SetDbsShare", "OrivelOpen",
                     "ORV_readv", "ORV_readv", "ORV_readv", "OrivelClose", "detach"}));
  EXPECT_EQ(host_.shownText, "1");
}

TEST_F(SearchTest, AllReceivedListsNothing) {
  cwtest::WriteLog({Contact("JA1AAA", "J *"), Contact("JA1BBB", "NJJ")});
  Search("1");
  EXPECT_EQ(host_.List().GetItemCount(), 0);
  EXPECT_EQ(host_.shownText, "0");
  EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(SearchTest, ReadFailureWithinTheLogEndsTheWalkAndSaysWhere) {
  std::vector<LogLine> log;
  for (int i = 1; i <= 8; ++i) log.push_back(Contact("JA1X" + std::to_string(i), "   "));
  cwtest::WriteLog(log);
  cwtest::WriteControl("trace=orivel.trace\r\nfail_read_from=6\r\n");
  Search("1");
  EXPECT_EQ(host_.Column(2), (Strings{"JA1X1", "JA1X2", "JA1X3", "JA1X4", "JA1X5"}));
  EXPECT_EQ(host_.shownText, "5");
  EXPECT_EQ(messages_.Texts(), (Strings{"レコード6が読めないため、検索をそこで終えました"}));
  const Strings calls = cwtest::TraceCalls();
  EXPECT_EQ(CountOf(calls, "ORV_readv"), 6);
  EXPECT_EQ(calls[calls.size() - 2], "OrivelClose");
  EXPECT_EQ(calls.back(), "detach");
}

TEST_F(SearchTest, ReadFailureAtTheLastRecordIsNamedToo) {
  cwtest::WriteLog({Contact("JA1AAA", "   "), Contact("JA1BBB", "   ")});
  cwtest::WriteControl("fail_read_from=2\r\n");
  Search("2");  // the walk starts at the failing record
  EXPECT_EQ(host_.List().GetItemCount(), 0);
  EXPECT_EQ(host_.shownText, "0");
  EXPECT_EQ(messages_.Texts(), (Strings{"レコード2が読めないため、検索をそこで終えました"}));
}

TEST_F(SearchTest, RowCapStopsTheWalkAtFiveThousandRows) {
  std::vector<LogLine> log(6000, Contact("JA1CAP", "   "));
  cwtest::WriteLog(log);
  cwtest::EnableTrace();
  Search("3");
  ASSERT_EQ(host_.List().GetItemCount(), 5000);
  EXPECT_EQ(host_.shownText, "5000");
  EXPECT_EQ(host_.List().GetItemText(4999, 0), "  5002");
  const Strings calls = cwtest::TraceCalls();
  EXPECT_EQ(CountOf(calls, "ORV_readv"), 5000) << "the walk goes on past the cap";
  EXPECT_EQ(messages_.Texts(), (Strings{"表示は5000件までです。続きは開始レコード番号5003から検索して下さい"}));
}

// Where a full list stopped: said only when records after the last one read remain.
TEST_F(SearchTest, CappedListSaysWhereToGoOn) {
  struct Case {
    const char* name;
    int records;
    int receivedFirst;  // this many records at the start carry a mark
    const char* start;
    int rows;
    Strings messages;
  } cases[] = {
      {"OneRecordMore", 5001, 0, "1", 5000,
       {"表示は5000件までです。続きは開始レコード番号5001から検索して下さい"}},
      {"ExactlyToTheEnd", 5000, 0, "1", 5000, {}},
      {"CapOnTheLastRecord", 5100, 100, "1", 5000, {}},
      {"ReceivedInBetween", 5200, 100, "1", 5000,
       {"表示は5000件までです。続きは開始レコード番号5101から検索して下さい"}},
      {"ShortOfTheCap", 4000, 0, "1", 4000, {}},
  };
  for (const Case& c : cases) {
    std::vector<LogLine> log;
    for (int i = 1; i <= c.records; ++i) {
      log.push_back(Contact("JA1CAP", i <= c.receivedFirst ? "J *" : "   "));
    }
    cwtest::WriteLog(log);
    messages_.Clear();
    Search(c.start);
    EXPECT_EQ(host_.List().GetItemCount(), c.rows) << c.name;
    EXPECT_EQ(messages_.Texts(), c.messages) << c.name;
    EXPECT_EQ(host_.startText, c.start) << c.name << ": the start box keeps what was typed";
  }
}

// What the search read, as the find box names it: the whole log only from
// record 1 to its end, not stopped by the row cap nor by a record that did
// not read.
TEST_F(SearchTest, TheWholeLogIsReadOnlyFromRecordOneToItsEnd) {
  struct Case {
    const char* name;
    int records;
    const char* control;
    const char* start;
    int first, last;
    bool wholeLog;
  } cases[] = {
      {"FromRecordOne", 10, "", "1", 1, 10, true},
      {"FromALaterRecord", 10, "", "3", 3, 10, false},
      {"UnreadableRecord", 10, "fail_read_from=6\r\n", "1", 1, 5, false},
      {"StoppedAtTheCap", 5001, "", "1", 1, 5000, false},
      {"CapOnTheLastRecord", 5000, "", "1", 1, 5000, true},
  };
  for (const Case& c : cases) {
    cwtest::WriteLog(std::vector<LogLine>(static_cast<std::size_t>(c.records), Contact("JA1CAP", "   ")));
    cwtest::WriteControl(c.control);
    HostKeepingContacts host;
    host.startText = c.start;
    cw::OnSearch(host, folder_.Orivel());
    EXPECT_EQ(host.Kept().FirstRead(), c.first) << c.name;
    EXPECT_EQ(host.Kept().LastRead(), c.last) << c.name;
    EXPECT_EQ(host.Kept().WholeLogRead(), c.wholeLog) << c.name;
  }
}

TEST_F(SearchTest, NearTheEndOnlyTheEndStopsTheWalk) {
  // Fewer than 5000 records after the start: received records in between
  // do not count against any cap.
  std::vector<LogLine> log;
  for (int i = 0; i < 30; ++i) log.push_back(Contact("JA1R", i % 3 == 0 ? "   " : "J *"));
  cwtest::WriteLog(log);
  Search("1");
  EXPECT_EQ(host_.List().GetItemCount(), 10);
}

}  // namespace
