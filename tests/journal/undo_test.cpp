// The journal an update keeps, and the undo that works from it, through the
// stand-in library and log file, a real list view and real journal files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "journal/journal_file.h"
#include "journal/journal_tail.h"
#include "journal/undo.h"
#include "qsllist/operations.h"
#include "res/messages.h"
#include "test_list_host.h"
#include "test_support.h"

namespace {

using cwtest::Contact;
using cwtest::LogLine;
using Strings = std::vector<std::string>;

constexpr char kJournal[] = "CardWatch.journal";

// Six contacts, all unreceived; the fifth's receipt byte is a NUL, not a space.
std::vector<LogLine> SixContacts() {
  std::vector<LogLine> log;
  for (int i = 1; i <= 6; ++i) log.push_back(Contact("JA1X" + std::to_string(i), "J  "));
  log[4].qsl = std::string("J \0", 3);
  return log;
}

// The journal's lines after its batch line's time, which differs from run to run.
Strings JournalLinesAfterTime() {
  Strings lines = cwtest::ReadLines(kJournal);
  for (std::string& line : lines) {
    if (line.size() > 20 && line[4] == '/' && line[19] == '\t') line = "<time>" + line.substr(19);
  }
  return lines;
}

// The question undo asks of the journal's last update.
std::string UndoAsked(int count) { return cwtest::UndoQuestion(kJournal, count); }

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.CopyFromBin();
    cwtest::WriteLog(SixContacts());
    original_ = cwtest::ReadFileBytes("orivel.ovd");
    host_.hideN = false;
    host_.startText = "1";
    cw::OnSearch(host_, folder_.Orivel());
    ASSERT_EQ(host_.List().GetItemCount(), 6);
    cwtest::EnableTrace();
  }

  // Ticks the rows (all listed from record 1, so row i is record i + 1) and updates.
  void Update(const std::vector<int>& rows, const char* mark = "*") {
    for (int row : rows) host_.Tick(row);
    host_.markText = mark;
    host_.shownText = std::to_string(host_.List().GetItemCount());
    cw::OnUpdateReceipts(host_, folder_.Orivel());
  }

  // A fresh trace and no messages: what the next step does alone.
  void StartAfresh() {
    cwtest::WriteFileBytes("orivel.trace", "");
    messages_.Clear();
  }

  cwtest::ScratchFolder folder_;
  cwtest::TestListHost host_;
  cwtest::MessageCapture messages_;
  std::string original_;
};

TEST_F(JournalTest, TheWholeBatchIsJournaledWithTwoFlushes) {
  cwtest::WriteControl("trace=orivel.trace\r\nrefuse_write=4\r\n");
  const long flushes = cw::journal::JournalFlushCount();
  Update({1, 3, 4});  // records 2, 4 (refused) and 5 (NUL)

  EXPECT_EQ(cw::journal::JournalFlushCount() - flushes, 2) << "the write lines, then the outcomes and the end";
  EXPECT_EQ(cwtest::TraceWrites(), (Strings{"2 0x0000002A -> stored", "4 0x0000002A -> refused",
                                           "5 0x0000002A -> stored"}));
  EXPECT_EQ(JournalLinesAfterTime(),
            (Strings{"<time>\tupdate\t*\t1", "write\t2\tJA1X2\t26/12/01\t1230\t20\t*",
                     "write\t4\tJA1X4\t26/12/01\t1230\t20\t*", "write\t5\tJA1X5\t26/12/01\t1230\t00\t*",
                     "held\t2", "not held\t4", "held\t5", "end\t3"}));
  EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 2);
}

TEST_F(JournalTest, UndoPutsTheLogBackByteForByte) {
  Update({1, 4});  // records 2 and 5
  ASSERT_NE(cwtest::ReadFileBytes("orivel.ovd"), original_);
  const Strings rowsAfterUpdate = host_.Column(0);
  StartAfresh();
  messages_.AnswerQuestions(IDYES);

  const cw::journal::UndoOutcome undone = cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());

  EXPECT_EQ(messages_.Texts(), (Strings{UndoAsked(2), "2個の受領マークを取り消しました"}));
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), original_);
  EXPECT_EQ(cwtest::TraceWrites(), (Strings{"2 0x00000020 -> stored", "5 0x00000000 -> stored"}));
  const Strings journal = JournalLinesAfterTime();
  EXPECT_EQ(Strings(journal.end() - 6, journal.end()),
            (Strings{"<time>\tundo\t*", "write\t2\tJA1X2\t26/12/01\t1230\t2A\t20",
                     "write\t5\tJA1X5\t26/12/01\t1230\t2A\t00", "held\t2", "held\t5", "end\t2"}));
  EXPECT_EQ(host_.Column(0), rowsAfterUpdate) << "undo alone leaves the list as it is";
  EXPECT_EQ(undone.restored, (std::vector<int>{2, 5}));
  EXPECT_EQ(undone.listedFrom, 1);
}

// ---- the batch given back: the list made again, the restored rows ticked ----

class ListAgainTest : public JournalTest {
 protected:
  // Undoes the last update, answering Yes, and makes the list again from what it says.
  void UndoAndListAgain() {
    StartAfresh();
    messages_.AnswerQuestions(IDYES);
    const cw::journal::UndoOutcome undone = cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());
    cw::ListAgainTicked(host_, folder_.Orivel(), undone.listedFrom, undone.restored);
  }
  std::vector<int> TickedRows() {
    std::vector<int> rows;
    for (int row = 0; row < host_.List().GetItemCount(); ++row) {
      if (host_.List().GetCheck(row)) rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(ListAgainTest, TheUpdatedRowsComeBackTicked) {
  Update({1, 4});  // records 2 and 5
  ASSERT_EQ(host_.List().GetItemCount(), 4);
  UndoAndListAgain();
  EXPECT_EQ(host_.Column(2), (Strings{"JA1X1", "JA1X2", "JA1X3", "JA1X4", "JA1X5", "JA1X6"}));
  EXPECT_EQ(TickedRows(), (std::vector<int>{1, 4}));
  EXPECT_EQ(host_.shownText, "6");
}

// The start box may have changed since the search: the journal says where
// the list began.
TEST_F(ListAgainTest, FromTheStartRecordOfTheListTheUpdateWasMadeFrom) {
  host_.startText = "3";
  cw::OnSearch(host_, folder_.Orivel());
  ASSERT_EQ(host_.List().GetItemCount(), 4);
  Update({1});  // record 4
  EXPECT_EQ(cwtest::ReadLines(kJournal).front().substr(19), "\tupdate\t*\t3");
  host_.startText = "1";
  UndoAndListAgain();
  EXPECT_EQ(host_.startText, "3");
  EXPECT_EQ(host_.Column(2), (Strings{"JA1X3", "JA1X4", "JA1X5", "JA1X6"}));
  EXPECT_EQ(TickedRows(), (std::vector<int>{1}));
}

// A mark cleared in ORIVEL since the update is not undo's: the row is
// listed again (its record is blank), but not ticked.
TEST_F(ListAgainTest, ARowWhoseMarkUndoCouldNotTakeBackIsNotTicked) {
  Update({1, 4});  // records 2 and 5
  std::vector<LogLine> log = SixContacts();
  log[1].qsl = "J *";  // record 2 as the update left it
  log[4].qsl = "J  ";  // record 5 cleared by hand
  cwtest::WriteLog(log);
  UndoAndListAgain();
  EXPECT_EQ(messages_.Texts(), (Strings{UndoAsked(2), "1個の受領マークを取り消しました",
                                        "1個の受領マークは取り消せませんでした"}));
  EXPECT_EQ(host_.List().GetItemCount(), 6);
  EXPECT_EQ(TickedRows(), (std::vector<int>{1}));
}

// A journal from before the list's start record was kept: undo reads it and
// undoes it as it always did, and the list is made from the start box's record.
TEST_F(ListAgainTest, AJournalWithoutTheStartRecordStillUndoes) {
  Update({1, 4});  // records 2 and 5
  std::string journal = cwtest::ReadFileBytes(kJournal);
  const std::size_t field = journal.find("\tupdate\t*\t1\r\n");
  ASSERT_NE(field, std::string::npos);
  journal.erase(field + 9, 2);  // the TAB and the 1
  cwtest::WriteFileBytes(kJournal, journal);
  EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 2);
  host_.startText = "2";
  UndoAndListAgain();
  EXPECT_EQ(messages_.Texts(), (Strings{UndoAsked(2), "2個の受領マークを取り消しました"}));
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), original_);
  EXPECT_EQ(host_.startText, "2");
  EXPECT_EQ(host_.Column(2), (Strings{"JA1X2", "JA1X3", "JA1X4", "JA1X5", "JA1X6"}));
  EXPECT_EQ(TickedRows(), (std::vector<int>{0, 3}));
}

// The journal is the log folder's, handed over with ORIVEL's folder: the
// working folder plays no part in where the update and undo keep it and read
// it, and is as it was after each.
TEST_F(JournalTest, TheJournalIsInTheLogsFolderWhateverTheWorkingFolder) {
  const cwtest::ScratchFolder elsewhere;  // now the working folder: no log, no library, no journal
  Update({1});  // record 2
  EXPECT_TRUE(cwtest::FileExists(folder_.File(kJournal)));
  EXPECT_FALSE(cwtest::FileExists(elsewhere.File(kJournal)));
  EXPECT_EQ(cw::WorkingFolder(), elsewhere.Path());
  EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 1);
  EXPECT_EQ(cw::journal::UndoableMarkCount(elsewhere.Orivel()), 0) << "the working folder's journal (none)";

  messages_.Clear();
  messages_.AnswerQuestions(IDYES);
  cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());
  EXPECT_EQ(messages_.Texts(), (Strings{cwtest::UndoQuestion(folder_.File(kJournal), 1), "1個の受領マークを取り消しました"}));
  EXPECT_EQ(cwtest::ReadFileBytes(folder_.File("orivel.ovd")), original_);
  EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 0) << "the undo went into the same journal";
  EXPECT_FALSE(cwtest::FileExists(elsewhere.File(kJournal)));
  EXPECT_EQ(cw::WorkingFolder(), elsewhere.Path());
}

// The undo command plans once, for the question about unwritten ticks and
// for the undo alike; a journal written since (another CardWatch over the
// same log folder) is planned again, and its last update is what is asked
// about and taken back.
TEST_F(JournalTest, TheUndoCommandPlansOnceUnlessTheJournalChangedSince) {
  Update({1, 4});  // records 2 and 5
  StartAfresh();
  messages_.AnswerQuestions(IDYES);
  long reads = cw::journal::JournalTailReadCount();
  cw::journal::PlannedUndo planned = cw::journal::PlanUndoIn(folder_.Orivel());
  EXPECT_EQ(planned.plan.count, 2);
  cw::journal::UndoOutcome undone = cw::journal::UndoPlanned(host_.Window(), folder_.Orivel(), planned);
  EXPECT_EQ(cw::journal::JournalTailReadCount() - reads, 1) << "one read of the journal";
  EXPECT_EQ(messages_.Texts(), (Strings{UndoAsked(2), "2個の受領マークを取り消しました"}));
  EXPECT_EQ(undone.restored, (std::vector<int>{2, 5}));
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), original_);

  // The list still shows records 1, 3, 4 and 6.
  Update({0});  // record 1
  planned = cw::journal::PlanUndoIn(folder_.Orivel());
  ASSERT_EQ(planned.plan.count, 1);
  Update({0});  // record 3, first in the list now: after the plan
  StartAfresh();
  messages_.AnswerQuestions(IDYES);
  reads = cw::journal::JournalTailReadCount();
  undone = cw::journal::UndoPlanned(host_.Window(), folder_.Orivel(), planned);
  EXPECT_EQ(cw::journal::JournalTailReadCount() - reads, 1) << "planned again, once";
  EXPECT_EQ(messages_.Texts(), (Strings{UndoAsked(1), "1個の受領マークを取り消しました"}));
  EXPECT_EQ(undone.restored, (std::vector<int>{3}));
  EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 0);
}

TEST_F(JournalTest, UndoTwiceDoesNothingTheSecondTime) {
  Update({0});
  messages_.AnswerQuestions(IDYES);
  cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());
  EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 0);
  const std::string journal = cwtest::ReadFileBytes(kJournal);
  StartAfresh();

  cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());

  EXPECT_TRUE(messages_.Texts().empty());
  EXPECT_TRUE(cwtest::TraceLines().empty()) << "the library is not even loaded";
  EXPECT_EQ(cwtest::ReadFileBytes(kJournal), journal);
}

TEST_F(JournalTest, AnsweringNoChangesNothing) {
  Update({0});
  const std::string journal = cwtest::ReadFileBytes(kJournal);
  const std::string log = cwtest::ReadFileBytes("orivel.ovd");
  StartAfresh();
  cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());  // the capture answers No
  EXPECT_EQ(messages_.Texts(), (Strings{UndoAsked(1)}));
  EXPECT_TRUE(cwtest::TraceLines().empty());
  EXPECT_EQ(cwtest::ReadFileBytes(kJournal), journal);
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), log);
  EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 1);
}

TEST_F(JournalTest, RefusedWriteIsNotUndone) {
  cwtest::WriteControl("trace=orivel.trace\r\nrefuse_write=3\r\n");
  Update({0, 2});  // records 1 and 3 (refused)
  cwtest::WriteControl("trace=orivel.trace\r\n");
  StartAfresh();
  messages_.AnswerQuestions(IDYES);
  cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());
  EXPECT_EQ(messages_.Texts(), (Strings{UndoAsked(1), "1個の受領マークを取り消しました"}));
  EXPECT_EQ(cwtest::TraceWrites(), (Strings{"1 0x00000020 -> stored"}));
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), original_);
}

TEST_F(JournalTest, RecordChangedSinceTheUpdateIsLeftAloneAndCounted) {
  struct Case {
    const char* name;
    std::vector<LogLine> logAtUndo;  // records 2 and 6 were marked
    Strings leftLine;
  };
  std::vector<LogLine> remarked = SixContacts();
  remarked[1].qsl = "J J";  // ORIVEL put another mark into record 2
  remarked[5].qsl = "J *";
  std::vector<LogLine> shorter = SixContacts();
  shorter[1].qsl = "J *";
  shorter.resize(5);  // record 6 deleted
  std::vector<LogLine> shifted = SixContacts();
  for (LogLine& line : shifted) line.qsl = "J *";
  shifted.insert(shifted.begin(), Contact("JA1NEW", "J *"));  // every contact one further down
  // The same stations' other contacts, received long ago, now at those numbers.
  std::vector<LogLine> sameCalls = SixContacts();
  sameCalls[1].qsl = sameCalls[5].qsl = "J *";
  sameCalls[1].date = "25/07/14";
  sameCalls[5].time = "2359";
  const Case cases[] = {
      {"another mark", remarked, {"left\t2\tJA1X2\t4A"}},
      {"a shorter log", shorter, {"left\t6\tJA1X6\t--"}},
      {"another contact with the mark", shifted, {"left\t2\tJA1X2\t2A", "left\t6\tJA1X6\t2A"}},
      {"the same call on another date or at another time", sameCalls,
       {"left\t2\tJA1X2\t2A", "left\t6\tJA1X6\t2A"}},
  };
  for (const Case& c : cases) {
    cwtest::WriteLog(SixContacts());
    cwtest::WriteFileBytes(kJournal, "");
    cw::OnSearch(host_, folder_.Orivel());
    Update({1, 5});
    cwtest::WriteLog(c.logAtUndo);
    const std::string before = cwtest::ReadFileBytes("orivel.ovd");
    StartAfresh();
    messages_.AnswerQuestions(IDYES);

    cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());

    const int left = static_cast<int>(c.leftLine.size());
    EXPECT_EQ(messages_.Texts(), (Strings{UndoAsked(2),
                                          std::to_string(2 - left) + "個の受領マークを取り消しました",
                                          std::to_string(left) + "個の受領マークは取り消せませんでした"}))
        << c.name;
    EXPECT_EQ(static_cast<int>(cwtest::TraceWrites().size()), 2 - left) << c.name;
    const Strings journal = JournalLinesAfterTime();
    for (const std::string& line : c.leftLine) {
      EXPECT_NE(std::find(journal.begin(), journal.end(), line), journal.end()) << c.name << ": " << line;
    }
    EXPECT_EQ(journal.back(), "end\t" + std::to_string(2 - left)) << c.name;
    if (left == 2) {
      EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), before) << c.name;
    }
  }
}

TEST_F(JournalTest, UndoAfterTheLogMovedUpTakesOutNoRealReceipt) {
  // The station twice: a contact still waiting for its card, and an older
  // one whose card came long ago.
  std::vector<LogLine> log = {Contact("W1AW", "J *"), Contact("JA1ABC", "J  "), Contact("JA1ABC", "J *")};
  log[1].date = "11/05/02";
  log[2].date = "11/05/03";
  cwtest::WriteLog(log);
  cw::OnSearch(host_, folder_.Orivel());
  ASSERT_EQ(host_.Column(0), (Strings{"     2"}));
  Update({0});
  ASSERT_EQ(messages_.Texts(), (Strings{"1個のQSLカード受領を更新しました"}));
  // In ORIVEL, record 1 is deleted: the updated contact is now record 1,
  // and the old received one record 2, where the update wrote.
  log[1].qsl = "J *";
  log.erase(log.begin());
  cwtest::WriteLog(log);
  const std::string moved = cwtest::ReadFileBytes("orivel.ovd");
  StartAfresh();
  messages_.AnswerQuestions(IDYES);

  cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());

  EXPECT_EQ(messages_.Texts(), (Strings{UndoAsked(1), "0個の受領マークを取り消しました",
                                        "1個の受領マークは取り消せませんでした"}));
  EXPECT_TRUE(cwtest::TraceWrites().empty());
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), moved) << "the old card keeps its mark";
  EXPECT_EQ(JournalLinesAfterTime().back(), "end\t0");
}

TEST_F(JournalTest, AMarkThatDidNotReadBackIsTakenBackByUndo) {
  // The marks of records 2 and 4 land, but the library cannot read either
  // record back after its write.
  cwtest::WriteControl("trace=orivel.trace\r\nfail_read_after_write=2,4\r\n");
  Update({1, 2, 3});  // records 2, 3 and 4

  EXPECT_EQ(messages_.Texts(),
            (Strings{"1個のQSLカード受領を更新しました", "2個のQSLカード受領を更新できませんでした"}));
  EXPECT_EQ(host_.Column(0), (Strings{"     1", "     2", "     4", "     5", "     6"}));
  EXPECT_TRUE(host_.List().GetCheck(1) && host_.List().GetCheck(2)) << "rows 2 and 4 stay ticked";
  const Strings journal = JournalLinesAfterTime();
  EXPECT_EQ(Strings(journal.end() - 4, journal.end()), (Strings{"unread\t2", "held\t3", "unread\t4", "end\t3"}));
  EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 3) << "the marks not read back may be in the log";

  cwtest::WriteControl("trace=orivel.trace\r\n");
  StartAfresh();
  messages_.AnswerQuestions(IDYES);
  cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());

  EXPECT_EQ(messages_.Texts(), (Strings{UndoAsked(3), "3個の受領マークを取り消しました"}));
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), original_);
}

// The journal's file as a full disk leaves it: it takes the first bytes of
// what is written, up to a budget, then fails.
DWORD g_bytesBeforeFull = 0;
// Whether, once full, the file is also mapped into memory by someone, so
// that it cannot be cut shorter either.
bool g_mappedWhenFull = false;
HANDLE g_mapping = nullptr;
void* g_view = nullptr;

BOOL WriteUntilFull(HANDLE file, const void* bytes, DWORD count, DWORD* written) {
  const DWORD part = std::min(count, g_bytesBeforeFull);
  g_bytesBeforeFull -= part;
  *written = 0;
  if (part > 0 && !WriteFile(file, bytes, part, written, nullptr)) return FALSE;
  if (part == count) return TRUE;
  if (g_mappedWhenFull && !g_mapping) {
    g_mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (g_mapping) g_view = MapViewOfFile(g_mapping, FILE_MAP_READ, 0, 0, 0);
  }
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}

void Unmap() {
  if (g_view) UnmapViewOfFile(g_view);
  if (g_mapping) CloseHandle(g_mapping);
  g_view = g_mapping = nullptr;
}

TEST_F(JournalTest, AFirstCommitThatFailsMidwayLeavesNoBatchBehind) {
  Update({0});  // record 1: the update to undo later
  const std::string afterTheFirst = cwtest::ReadFileBytes("orivel.ovd");
  const std::string journal = cwtest::ReadFileBytes(kJournal);
  // Nothing written; part of the batch line; into the second write line.
  for (const DWORD budget : {0u, 10u, 80u}) {
    StartAfresh();
    g_bytesBeforeFull = budget;
    const cw::journal::JournalWriter previous = cw::journal::SetJournalWriter(WriteUntilFull);
    Update({0, 1});  // records 2 and 3
    cw::journal::SetJournalWriter(previous);

    EXPECT_EQ(messages_.Texts(), (Strings{cw::msg::kJournalUnwritable})) << budget;
    EXPECT_TRUE(cwtest::TraceWrites().empty()) << budget;
    EXPECT_EQ(cwtest::ReadFileBytes(kJournal), journal) << budget << ": as before the update";
    EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), afterTheFirst) << budget;
    EXPECT_TRUE(host_.List().GetCheck(0) && host_.List().GetCheck(1)) << budget;
    EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 1) << budget << ": the update before";
  }
  StartAfresh();
  messages_.AnswerQuestions(IDYES);
  cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());
  EXPECT_EQ(messages_.Texts(), (Strings{UndoAsked(1), "1個の受領マークを取り消しました"}));
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), original_);
}

TEST_F(JournalTest, AFailedCommitThatCannotBeCutBackIsSaid) {
  Update({0});
  const std::string afterTheFirst = cwtest::ReadFileBytes("orivel.ovd");
  StartAfresh();
  g_bytesBeforeFull = 40;
  g_mappedWhenFull = true;
  const cw::journal::JournalWriter previous = cw::journal::SetJournalWriter(WriteUntilFull);
  Update({0, 1});
  cw::journal::SetJournalWriter(previous);
  g_mappedWhenFull = false;
  const bool mapped = g_view != nullptr;
  Unmap();
  ASSERT_TRUE(mapped);

  EXPECT_EQ(messages_.Texts(), (Strings{cw::msg::kJournalUnwritableLeftOver}));
  EXPECT_TRUE(cwtest::TraceWrites().empty());
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), afterTheFirst);
}

// The journal held open by another program with the given sharing, for the
// object's life.
class HeldJournal {
 public:
  explicit HeldJournal(DWORD share)
      : file_(CreateFileA(kJournal, GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                          nullptr)) {}
  ~HeldJournal() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  HeldJournal(const HeldJournal&) = delete;
  HeldJournal& operator=(const HeldJournal&) = delete;
  bool Held() const { return file_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE file_;
};

TEST_F(JournalTest, UnwritableJournalMeansNoUpdateWriteAtAll) {
  struct Case {
    const char* name;
    bool folder;  // a folder of that name; otherwise held open with this sharing:
    DWORD share;
  } cases[] = {
      {"a folder of that name", true, 0},
      {"locked by another program", false, 0},
      {"written by another program that lets others read it", false, FILE_SHARE_READ},
  };
  for (const Case& c : cases) {
    if (c.folder) {
      ASSERT_TRUE(CreateDirectoryA(kJournal, nullptr));
    }
    {
      HeldJournal other(c.share);
      ASSERT_TRUE(c.folder || other.Held()) << c.name;
      StartAfresh();
      Update({0, 1});
    }
    if (c.folder) RemoveDirectoryA(kJournal);
    DeleteFileA(kJournal);
    EXPECT_EQ(messages_.Texts(), (Strings{cw::msg::kJournalUnwritable})) << c.name;
    EXPECT_TRUE(cwtest::TraceLines().empty()) << c.name << ": the library is not even loaded";
    EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), original_) << c.name;
    EXPECT_EQ(host_.List().GetItemCount(), 6) << c.name;
    EXPECT_TRUE(host_.List().GetCheck(0) && host_.List().GetCheck(1)) << c.name;
  }
}

TEST_F(JournalTest, UnwritableJournalMeansNoUndoWriteAtAll) {
  Update({0, 1});
  const std::string marked = cwtest::ReadFileBytes("orivel.ovd");
  const std::string journal = cwtest::ReadFileBytes(kJournal);
  StartAfresh();
  messages_.AnswerQuestions(IDYES);
  {
    HeldJournal other(FILE_SHARE_READ);  // undo reads it, but cannot add a line
    ASSERT_TRUE(other.Held());
    cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());
  }
  EXPECT_EQ(messages_.Texts(), (Strings{UndoAsked(2), cw::msg::kJournalUnwritable}));
  EXPECT_TRUE(cwtest::TraceWrites().empty());
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), marked);
  EXPECT_EQ(cwtest::ReadFileBytes(kJournal), journal);
}

// What a crash in the middle of an update leaves: the batch line and every
// write line on the disk, marks in the first `written` of the records, and
// neither outcome nor end line.
void LeaveACutUpdate(const std::vector<int>& records, char mark, int written) {
  std::string journal = cwtest::ReadFileBytes(kJournal) + "2026/12/15 19:43:07\tupdate\t" + std::string(1, mark) + "\r\n";
  std::string log = cwtest::ReadFileBytes("orivel.ovd");
  const Strings lines = cwtest::ReadLines("orivel.ovd");
  for (std::size_t i = 0; i < records.size(); ++i) {
    const int record = records[i];
    journal += "write\t" + std::to_string(record) + "\tJA1X" + std::to_string(record) + "\t20\t" + mark + "\r\n";
    if (static_cast<int>(i) >= written) continue;
    std::size_t at = 0;
    for (int line = 1; line < record; ++line) at = log.find('\n', at) + 1;
    for (int field = 0; field < 4; ++field) at = log.find('\t', at) + 1;
    log[at + 2] = mark;
  }
  cwtest::WriteFileBytes(kJournal, journal);
  cwtest::WriteFileBytes("orivel.ovd", log);
}

TEST_F(JournalTest, UndoAfterACrashTakesBackTheCutUpdateAndNeverTheOneBefore) {
  Update({0}, "A");  // record 1: a complete update
  const std::string afterTheFirst = cwtest::ReadFileBytes("orivel.ovd");
  LeaveACutUpdate({2, 3, 4, 6}, 'B', 2);  // killed after two writes (record 5 holds a NUL)
  EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 4) << "every write line of the cut update";
  StartAfresh();
  messages_.AnswerQuestions(IDYES);
  const long flushes = cw::journal::JournalFlushCount();

  cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());

  EXPECT_EQ(messages_.Texts(),
            (Strings{"前回の更新（12/15 19:43、マークB）は途中で終わっています。書き込まれた可能性のある4個の受領マークを取り消しますか",
                     "2個の受領マークを取り消しました"}));
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), afterTheFirst) << "record 1 keeps its A";
  EXPECT_EQ(cwtest::TraceWrites(), (Strings{"2 0x00000020 -> stored", "3 0x00000020 -> stored"}))
      << "records 4 and 6 were never written: nothing to do there";
  EXPECT_EQ(cw::journal::JournalFlushCount() - flushes, 2);
  EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 0) << "the undo is complete: nothing more to offer";
}

// A power cut may leave a long run of NULs after the last line written; the
// cut update before them is still offered, and its undo puts the log back.
TEST_F(JournalTest, ACutUpdateIsTakenBackThroughTheNulsAPowerCutLeftAfterIt) {
  constexpr std::size_t kNuls = 17 * 1024 * 1024;
  LeaveACutUpdate({2, 3, 4}, 'B', 2);
  cwtest::WriteFileBytes(kJournal, cwtest::ReadFileBytes(kJournal) + std::string(kNuls, '\0'));
  EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 3);
  StartAfresh();
  messages_.AnswerQuestions(IDYES);

  cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());

  EXPECT_EQ(messages_.Texts(),
            (Strings{"前回の更新（12/15 19:43、マークB）は途中で終わっています。書き込まれた可能性のある3個の受領マークを取り消しますか",
                     "2個の受領マークを取り消しました"}));
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), original_);
  EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 0) << "the undo, after the NULs, is the last batch now";
}

TEST_F(JournalTest, AfterACrashARecordChangedSinceIsLeftAndCounted) {
  LeaveACutUpdate({2, 3, 4}, 'B', 3);
  std::vector<LogLine> log = SixContacts();
  log[1].qsl = "J B";
  log[2].qsl = "J J";  // record 3: another mark since
  log[3].qsl = "J B";
  log[3].call = "JA1NEW";  // record 4: another contact
  cwtest::WriteLog(log);
  StartAfresh();
  messages_.AnswerQuestions(IDYES);

  cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());

  EXPECT_EQ(messages_.Texts(),
            (Strings{"前回の更新（12/15 19:43、マークB）は途中で終わっています。書き込まれた可能性のある3個の受領マークを取り消しますか",
                     "1個の受領マークを取り消しました", "2個の受領マークは取り消せませんでした"}));
  EXPECT_EQ(cwtest::TraceWrites(), (Strings{"2 0x00000020 -> stored"}));
  const Strings journal = JournalLinesAfterTime();
  EXPECT_EQ(Strings(journal.end() - 6, journal.end()),
            (Strings{"<time>\tundo\tB", "write\t2\tJA1X2\t26/12/01\t1230\t42\t20", "left\t3\tJA1X3\t4A",
                     "left\t4\tJA1X4\t42", "held\t2", "end\t1"}));
}

TEST_F(JournalTest, ACutUndoIsFinishedAndWhatItRestoredIsPassedOver) {
  Update({1, 4});  // records 2 and 5
  // The undo was killed after its first write: record 2 holds its space again.
  cwtest::WriteFileBytes(kJournal, cwtest::ReadFileBytes(kJournal) + "2026/12/15 19:50:00\tundo\t*\r\n" +
                                       "write\t2\tJA1X2\t2A\t20\r\nwrite\t5\tJA1X5\t2A\t00\r\n");
  std::vector<LogLine> log = SixContacts();
  log[4].qsl = "J *";
  cwtest::WriteLog(log);
  EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 2);
  StartAfresh();
  messages_.AnswerQuestions(IDYES);

  cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());

  EXPECT_EQ(messages_.Texts(),
            (Strings{"前回の取り消しは途中で終わっています。残っている可能性のある2個の受領マークを取り消しますか",
                     "1個の受領マークを取り消しました"}));
  EXPECT_EQ(cwtest::TraceWrites(), (Strings{"5 0x00000000 -> stored"}));
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), original_);
  EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 0);
}

TEST_F(JournalTest, JournalCutInMidLineGetsTheNextBatchOnALineOfItsOwn) {
  Update({0});  // record 1: a complete batch
  // A crash while the next batch's lines were written: half a write line,
  // and no record written.
  cwtest::WriteFileBytes(kJournal, cwtest::ReadFileBytes(kJournal) + "2026/12/15 19:43:07\tupdate\t*\r\nwrite\t2\tJA");
  EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 0) << "the cut batch is the last one, and names no write";

  const long flushes = cw::journal::JournalFlushCount();
  Update({1, 2});  // records 3 and 4 (row 0 went with the first update)
  EXPECT_EQ(cw::journal::JournalFlushCount() - flushes, 2) << "the owed line end goes with the first lines";
  const Strings lines = cwtest::ReadLines(kJournal);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "write\t2\tJA"), lines.end());
  EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 2);
  messages_.AnswerQuestions(IDYES);
  StartAfresh();
  cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());
  EXPECT_EQ(cwtest::TraceWrites(), (Strings{"3 0x00000020 -> stored", "4 0x00000020 -> stored"}));
}

TEST_F(JournalTest, UndoWithoutLibraryOrWithTheLogLockedWritesNothing) {
  Update({0});
  const std::string marked = cwtest::ReadFileBytes("orivel.ovd");
  const std::string journal = cwtest::ReadFileBytes(kJournal);
  messages_.AnswerQuestions(IDYES);

  cwtest::WriteControl("trace=orivel.trace\r\nfail_open=*\r\n");
  StartAfresh();
  cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());
  EXPECT_EQ(messages_.Texts(), (Strings{UndoAsked(1), cw::msg::kQuitOrivel}));
  EXPECT_EQ(cwtest::TraceCalls(), (Strings{"attach", "SetDbsShare", "OrivelOpen", "detach"}));

  DeleteFileA("orivel50.dll");
  StartAfresh();
  cw::journal::OnUndoLastUpdate(host_.Window(), folder_.Orivel());
  EXPECT_EQ(messages_.Texts(), (Strings{UndoAsked(1), cw::msg::kLibraryMissing}));

  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), marked);
  EXPECT_EQ(cwtest::ReadFileBytes(kJournal), journal);
  EXPECT_EQ(cw::journal::UndoableMarkCount(folder_.Orivel()), 1) << "still there to undo";
}

}  // namespace
