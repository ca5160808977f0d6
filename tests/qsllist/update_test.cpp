// The receipt update against the stand-in library and a real list view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qsllist/operations.h"
#include "qsllist/row_text.h"
#include "res/messages.h"
#include "sort_directions.h"
#include "test_list_host.h"
#include "test_support.h"

namespace {

using cwtest::Contact;
using cwtest::LogLine;
using Strings = std::vector<std::string>;

// Ten contacts, the fourth received: nine listed, records 1-3 and 5-10.
std::vector<LogLine> TenContacts() {
  std::vector<LogLine> log;
  // The third character of the QSL text is the received mark, so "J *" makes record 4 received and
  // the blank text leaves the others open.
  for (int i = 1; i <= 10; ++i) log.push_back(Contact("JA1X" + std::to_string(i), i == 4 ? "J *" : "   "));
  return log;
}

// How many bytes differ between two versions of a file of the same size.
int BytesChanged(const std::string& before, const std::string& after) {
  int changed = 0;
  // The loop ends with the shorter text, so a change in length is not counted.
  for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) changed += after[i] != before[i];
  return changed;
}

// Each test starts after a finished search. Rows 0 to 2 show records 1 to 3 and row r from 3 on
// shows record r + 2, because record 4 is left out; Tick(4) therefore ticks record 6. folder_ is
// declared first, so it is set up before the host and the message capture and destroyed after
// them.
class UpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.CopyFromBin();
    cwtest::WriteLog(TenContacts());
    host_.hideN = false;
    host_.startText = "1";
    cw::OnSearch(host_, folder_.Orivel());
    ASSERT_EQ(host_.List().GetItemCount(), 9);
    // Tracing is switched on after the search, so the calls a test checks are those of its own
    // update.
    cwtest::EnableTrace();
  }

  // Reads the mark straight from the log file instead of asking the library. Record numbers count
  // from 1.
  std::string MarkInLog(int recordNumber) {
    const Strings lines = cwtest::ReadLines("orivel.ovd");
    const std::string& line = lines[static_cast<std::size_t>(recordNumber - 1)];
    std::string::size_type qsl = 0;
    // Each pass jumps past one tab, so four passes reach the start of the fifth field, whose third
    // character is the mark. The line needs at least four tabs: a failed find gives npos, and npos
    // + 1 wraps to 0.
    for (int field = 0; field < 4; ++field) qsl = line.find('\t', qsl) + 1;
    return line.substr(qsl + 2, 1);
  }

  cwtest::ScratchFolder folder_;
  cwtest::TestListHost host_;
  cwtest::MessageCapture messages_;
};

TEST_F(UpdateTest, WritesTickedRowsInListOrderAndRemovesThem) {
  host_.Tick(1);  // record 2
  host_.Tick(4);  // record 6
  host_.markText = "*";
  // The count text is set to a known value, so "7" afterwards shows that the update rewrote it: 9
  // rows less 2.
  host_.shownText = "9";
  const std::string before = cwtest::ReadFileBytes("orivel.ovd");

  cw::OnUpdateReceipts(host_, folder_.Orivel());

  // A trace line gives the record number, the mark as a 32-bit value and the outcome; 0x2A is the
  // code of "*". Seeing 2 and 6 instead of rows 1 and 4 shows that the row's own record number is
  // passed on.
  EXPECT_EQ(cwtest::TraceWrites(), (Strings{"2 0x0000002A -> stored", "6 0x0000002A -> stored"}));
  EXPECT_EQ(messages_.Texts(), (Strings{"2個のQSLカード受領を更新しました"}));
  EXPECT_EQ(host_.Column(2), (Strings{"JA1X1", "JA1X3", "JA1X5", "JA1X7", "JA1X8", "JA1X9", "JA1X10"}));
  EXPECT_EQ(host_.shownText, "7");
  EXPECT_EQ(MarkInLog(2), "*");
  EXPECT_EQ(MarkInLog(6), "*");
  EXPECT_EQ(BytesChanged(before, cwtest::ReadFileBytes("orivel.ovd")), 2) << "nothing but the two marks may change";

  // Every record is read before the first write (to check it still holds the
  // row's contact, unreceived), and each once more right after its write (to
  // see that the mark held).
  EXPECT_EQ(cwtest::TraceCalls(), (Strings{"attach", "SetDbsShare", "OrivelOpen", "ORV_readv", "ORV_readv", "QSL_Rcv",
                                           "ORV_readv", "QSL_Rcv", "ORV_readv", "OrivelClose", "detach"}));

  // A new search no longer lists them.
  cw::OnSearch(host_, folder_.Orivel());
  EXPECT_EQ(host_.List().GetItemCount(), 7);
}

TEST_F(UpdateTest, MarksThatAreRefusedBeforeTheLibraryLoads) {
  // With a row ticked, the mark is the one reason left for a refusal.
  host_.Tick(0);
  // A full-width "＊" is refused too, not folded: the mark is written as it stands.
  for (const char* mark : {"", " ", "\x1f", "\t", "\x7f", "\x82", "\xa0", "＊"}) {
    // Trace and messages are cleared for each mark, so what is checked below belongs to the mark
    // of this pass.
    cwtest::WriteFileBytes("orivel.trace", "");
    messages_.Clear();
    host_.markText = mark;
    cw::OnUpdateReceipts(host_, folder_.Orivel());
    EXPECT_EQ(messages_.Texts(), (Strings{cw::msg::kEnterMark})) << int(static_cast<unsigned char>(mark[0]));
    EXPECT_TRUE(cwtest::TraceLines().empty()) << "the library must not be loaded";
    EXPECT_EQ(host_.List().GetItemCount(), 9);
  }
  // Without ticks, too.
  host_.Tick(0, false);
  messages_.Clear();
  // The mark is checked before the ticks: with a valid mark and no tick there would be no message
  // at all.
  cw::OnUpdateReceipts(host_, folder_.Orivel());
  EXPECT_EQ(messages_.Texts(), (Strings{cw::msg::kEnterMark}));
}

TEST_F(UpdateTest, MarkUpperBitsDoNotReachTheLibrary) {
  host_.Tick(0);
  // "~" is 0x7E, the last code before the refused 0x7F. The trace prints eight hex digits, so
  // anything left in the upper three bytes would show.
  host_.markText = "~";
  cw::OnUpdateReceipts(host_, folder_.Orivel());
  EXPECT_EQ(cwtest::TraceWrites(), (Strings{"1 0x0000007E -> stored"}));
}

TEST_F(UpdateTest, EmptyListEndsSilentlyWhateverTheMark) {
  host_.List().DeleteAllItems();
  // An empty mark on a filled list brings the request to enter one, so silence here shows that the
  // empty list is tested first.
  host_.markText = "";
  cw::OnUpdateReceipts(host_, folder_.Orivel());
  EXPECT_TRUE(messages_.Texts().empty());
  EXPECT_TRUE(cwtest::TraceLines().empty());
}

TEST_F(UpdateTest, NoTickWritesNothingButClosesAndReleases) {
  host_.markText = "J";
  cw::OnUpdateReceipts(host_, folder_.Orivel());
  EXPECT_TRUE(messages_.Texts().empty());
  // Without a tick no record is read either, yet the open must still be paired with a close and
  // the library detached.
  EXPECT_EQ(cwtest::TraceCalls(), (Strings{"attach", "SetDbsShare", "OrivelOpen", "OrivelClose", "detach"}));
  EXPECT_EQ(host_.List().GetItemCount(), 9);
}

TEST_F(UpdateTest, TickingEveryRowEmptiesTheList) {
  // Ticked rows lie next to each other here, so removing one can move the next into its place;
  // none may be skipped.
  for (int row = 0; row < 9; ++row) host_.Tick(row);
  host_.markText = "J";
  host_.shownText = "9";
  cw::OnUpdateReceipts(host_, folder_.Orivel());
  EXPECT_EQ(host_.List().GetItemCount(), 0);
  EXPECT_EQ(host_.shownText, "0");
  EXPECT_EQ(messages_.Texts(), (Strings{"9個のQSLカード受領を更新しました"}));
}

TEST_F(UpdateTest, RefusedWriteKeepsItsRowAndIsReported) {
  // refuse_write names a record number, not a row: record 3 sits in row 2.
  cwtest::WriteControl("trace=orivel.trace\r\nrefuse_write=3\r\n");
  host_.Tick(0);  // record 1
  host_.Tick(2);  // record 3: refused by the library
  host_.Tick(3);  // record 5
  host_.markText = "*";
  host_.shownText = "9";
  cw::OnUpdateReceipts(host_, folder_.Orivel());

  EXPECT_EQ(messages_.Texts(), (Strings{"2個のQSLカード受領を更新しました", "1個のQSLカード受領を更新できませんでした"}));
  // Rows 0 and 3 go, and with them records 1 and 5. Record 3 moves up from row 2 to row 1, which
  // is where its tick is looked for below.
  EXPECT_EQ(host_.Column(0), (Strings{"     2", "     3", "     6", "     7", "     8", "     9", "    10"}));
  EXPECT_TRUE(host_.List().GetCheck(1)) << "the refused row stays ticked";
  EXPECT_EQ(host_.shownText, "7");
  EXPECT_EQ(MarkInLog(3), " ");
}

TEST_F(UpdateTest, OnlyRefusedWritesShowOnlyTheFailure) {
  cwtest::WriteControl("refuse_write=1\r\n");
  host_.Tick(0);
  host_.markText = "*";
  host_.shownText = "9";
  cw::OnUpdateReceipts(host_, folder_.Orivel());
  // A success message with a count of 0 must not appear.
  EXPECT_EQ(messages_.Texts(), (Strings{"1個のQSLカード受領を更新できませんでした"}));
  EXPECT_EQ(host_.List().GetItemCount(), 9);
  EXPECT_EQ(host_.shownText, "9");
}

// The log is replaced between search and update, so the list is out of date. A record is written
// when it still holds the row's contact and has a blank mark. Each ticked record is judged by
// itself, so a stale one does not stop the other.
TEST_F(UpdateTest, LogChangedSinceTheSearchIsNotWritten) {
  struct Case {
    const char* name;
    std::vector<LogLine> logAtUpdate;
    Strings writes;  // of the ticked records 2 and 6
    Strings messages;
  };
  std::vector<LogLine> inserted = TenContacts();
  // Every contact moves down by one: record 2 now holds JA1X1 and record 6 holds JA1X5, so neither
  // matches its row.
  inserted.insert(inserted.begin(), Contact("JA1NEW", "   "));
  std::vector<LogLine> deleted = TenContacts();
  // Every contact moves up by one: record 2 now holds JA1X3 and record 6 holds JA1X7.
  deleted.erase(deleted.begin());
  std::vector<LogLine> cutShort = TenContacts();
  // Record 2 still matches its row, while record 6 no longer exists.
  cutShort.resize(3);
  std::vector<LogLine> otherTime = TenContacts();
  otherTime[5].time = "1231";  // record 6: same call, another contact
  std::vector<LogLine> markedElsewhere = TenContacts();
  markedElsewhere[1].qsl = "  J";  // record 2: its card marked in ORIVEL since the search
  std::vector<LogLine> markedNul = TenContacts();
  // The length 3 is passed because a string built from the bare literal would end at the NUL.
  markedNul[1].qsl = std::string("  \0", 3);  // a NUL is as blank as a space
  const Case cases[] = {
      {"a contact inserted at the start", inserted, {}, {"2個のQSLカード受領を更新できませんでした", cw::msg::kLogChangedSinceSearch}},
      {"the first contact deleted", deleted, {}, {"2個のQSLカード受領を更新できませんでした", cw::msg::kLogChangedSinceSearch}},
      {"the log cut short after record 3",
       cutShort,
       {"2 0x0000002A -> stored"},
       {"1個のQSLカード受領を更新しました", "1個のQSLカード受領を更新できませんでした", cw::msg::kLogChangedSinceSearch}},
      {"record 6 now another contact of the same call",
       otherTime,
       {"2 0x0000002A -> stored"},
       {"1個のQSLカード受領を更新しました", "1個のQSLカード受領を更新できませんでした", cw::msg::kLogChangedSinceSearch}},
      {"record 2 marked elsewhere since",
       markedElsewhere,
       {"6 0x0000002A -> stored"},
       {"1個のQSLカード受領を更新しました", "1個のQSLカード受領を更新できませんでした", cw::msg::kLogChangedSinceSearch}},
      {"record 2 with a NUL mark", markedNul, {"2 0x0000002A -> stored", "6 0x0000002A -> stored"},
       {"2個のQSLカード受領を更新しました"}},
  };
  // The order of steps matters: search and ticks work on the ten contacts, and the log is swapped
  // after that. The copy for the byte comparison is taken after the swap, so the difference is
  // what the update wrote.
  for (const Case& c : cases) {
    cwtest::WriteLog(TenContacts());
    cw::OnSearch(host_, folder_.Orivel());
    host_.Tick(1);  // record 2
    host_.Tick(4);  // record 6
    host_.markText = "*";
    host_.shownText = "9";
    cwtest::WriteLog(c.logAtUpdate);
    const std::string before = cwtest::ReadFileBytes("orivel.ovd");
    cwtest::WriteFileBytes("orivel.trace", "");
    messages_.Clear();

    cw::OnUpdateReceipts(host_, folder_.Orivel());

    EXPECT_EQ(cwtest::TraceWrites(), c.writes) << c.name;
    EXPECT_EQ(messages_.Texts(), c.messages) << c.name;
    // One stored mark is one changed byte, also where it replaces a NUL.
    EXPECT_EQ(BytesChanged(before, cwtest::ReadFileBytes("orivel.ovd")), static_cast<int>(c.writes.size())) << c.name;
    // Every row that was not written stays listed and ticked.
    const int kept = 9 - static_cast<int>(c.writes.size());
    ASSERT_EQ(host_.List().GetItemCount(), kept) << c.name;
    EXPECT_EQ(host_.shownText, std::to_string(kept)) << c.name;
    int ticked = 0;
    for (int row = 0; row < kept; ++row) ticked += host_.List().GetCheck(row);
    // Written rows took their ticks with them. For the log cut short, one of two was written, so 2
    // - 1 = 1 tick remains.
    EXPECT_EQ(ticked, 2 - static_cast<int>(c.writes.size())) << c.name;
  }
}

TEST_F(UpdateTest, FailedOpenChangesNothing) {
  cwtest::WriteControl("trace=orivel.trace\r\nfail_open=*\r\n");
  host_.Tick(0);
  host_.markText = "*";
  host_.shownText = "9";
  cw::OnUpdateReceipts(host_, folder_.Orivel());
  EXPECT_EQ(messages_.Texts(), (Strings{cw::msg::kQuitOrivel}));
  // An open that failed gets no OrivelClose, but the library is still detached.
  EXPECT_EQ(cwtest::TraceCalls(), (Strings{"attach", "SetDbsShare", "OrivelOpen", "detach"}));
  EXPECT_EQ(host_.List().GetItemCount(), 9);
  EXPECT_EQ(host_.shownText, "9");
}

TEST_F(UpdateTest, MissingLibraryChangesNothing) {
  // The search in SetUp has already filled the list, so it is the update that meets the missing
  // library.
  DeleteFileA("orivel50.dll");
  host_.Tick(0);
  host_.markText = "*";
  cw::OnUpdateReceipts(host_, folder_.Orivel());
  EXPECT_EQ(messages_.Texts(), (Strings{cw::msg::kLibraryMissing}));
  EXPECT_EQ(host_.List().GetItemCount(), 9);
}

TEST_F(UpdateTest, AfterASortTheRowsOwnNumbersAreWritten) {
  // The direction of a click depends on the stored sort directions, so they are set to a known
  // start for the first click to sort descending.
  const cwtest::SortDirectionsScope directions(cwtest::kStartSortDirections);
  cw::OnColumnClick(host_, cw::kColNo);  // descending: 10, 9, 8, ...
  ASSERT_EQ(host_.List().GetItemText(0, 0), "    10");
  host_.Tick(0);  // record 10
  host_.Tick(8);  // record 1
  host_.markText = "J";
  host_.shownText = "9";
  cw::OnUpdateReceipts(host_, folder_.Orivel());
  // Rows 0 and 8 have traded their records, 1 and 10, so the same two would be written from the
  // unsorted list as well. The order in the trace, 10 before 1, is what shows that the sorted rows
  // were used.
  EXPECT_EQ(cwtest::TraceWrites(), (Strings{"10 0x0000004A -> stored", "1 0x0000004A -> stored"}));
  EXPECT_EQ(MarkInLog(10), "J");
  EXPECT_EQ(MarkInLog(1), "J");
}

}  // namespace
