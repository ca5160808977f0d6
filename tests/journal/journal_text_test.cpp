// The journal's lines and the reading of its last complete batch, on texts
// made here: whole, cut short, edited by hand, or not a journal at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "journal/journal_tail.h"
#include "journal/journal_text.h"

namespace {

namespace journal = cw::journal;
using journal::BatchKind;

SYSTEMTIME Time(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
  SYSTEMTIME t{};
  t.wYear = year;
  t.wMonth = month;
  t.wDay = day;
  t.wHour = hour;
  t.wMinute = minute;
  t.wSecond = second;
  return t;
}

TEST(JournalLines, AreTabSeparatedWithTheBytesInHex) {
  EXPECT_EQ(journal::BatchLine(Time(2026, 12, 5, 9, 3, 7), BatchKind::kUpdate, '*'), "2026/12/05 09:03:07\tupdate\t*");
  EXPECT_EQ(journal::BatchLine(Time(2027, 1, 31, 23, 59, 0), BatchKind::kUndo, 'J'), "2027/01/31 23:59:00\tundo\tJ");
  // An update names the start record of the list it was made from; an undo was made from none.
  EXPECT_EQ(journal::BatchLine(Time(2026, 12, 5, 9, 3, 7), BatchKind::kUpdate, '*', 1022),
            "2026/12/05 09:03:07\tupdate\t*\t1022");
  EXPECT_EQ(journal::BatchLine(Time(2026, 12, 5, 9, 3, 7), BatchKind::kUndo, '*', 1022), "2026/12/05 09:03:07\tundo\t*");
  const cw::ContactTexts contact = {"JA1ABC", "11/05/02", "1234"};
  EXPECT_EQ(journal::WriteLine(BatchKind::kUpdate, 12, contact, ' ', '*'), "write\t12\tJA1ABC\t11/05/02\t1234\t20\t*");
  EXPECT_EQ(journal::WriteLine(BatchKind::kUpdate, 3, contact, '\0', 'J'), "write\t3\tJA1ABC\t11/05/02\t1234\t00\tJ");
  // What an undo writes back is often a space or NUL: in hex as well.
  EXPECT_EQ(journal::WriteLine(BatchKind::kUndo, 12, contact, '*', ' '), "write\t12\tJA1ABC\t11/05/02\t1234\t2A\t20");
  EXPECT_EQ(journal::ResultLine(12, journal::WriteOutcome::kHeld), "held\t12");
  EXPECT_EQ(journal::ResultLine(12, journal::WriteOutcome::kNotHeld), "not held\t12");
  EXPECT_EQ(journal::ResultLine(12, journal::WriteOutcome::kUnread), "unread\t12");
  EXPECT_EQ(journal::LeftLine(7, "W1AW", 'J'), "left\t7\tW1AW\t4A");
  EXPECT_EQ(journal::LeftLine(7, "W1AW", std::nullopt), "left\t7\tW1AW\t--");
  EXPECT_EQ(journal::EndLine(2), "end\t2");
  EXPECT_EQ(journal::HexByte(0xFF), "FF");
}

// The lines of one batch, each ended with CRLF.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// An update of records 2 (held) and 6 (not held) with mark *, as journals
// before the group commit wrote it: each outcome right after its write.
const std::string kUpdate = Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t20\t*", "held\t2",
                                   "write\t6\tJA1X6\t00\t*", "not held\t6", "end\t2"});
// The same update as it is written now: the write lines, then the outcomes.
const std::string kGroupedUpdate = Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t20\t*",
                                          "write\t6\tJA1X6\t00\t*", "held\t2", "not held\t6", "end\t2"});
// The same update as it is written now, naming each contact by its date and
// time too; record 6 could not be read back after its write.
const std::string kDatedUpdate =
    Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t26/12/01\t1230\t20\t*",
           "write\t6\tJA1X6\t26/12/02\t0815\t00\t*", "held\t2", "unread\t6", "end\t2"});
// The undo of it.
const std::string kUndo = Lines({"2026/12/15 19:50:00\tundo\t*", "write\t2\tJA1X2\t2A\t20", "held\t2", "end\t1"});
// A second update, of records 9 and 10 with mark J, and the same cut short
// after its write lines, as a crash leaves it.
const std::string kSecondUpdate = Lines({"2026/12/16 08:00:00\tupdate\tJ", "write\t9\tJA1X9\t20\tJ",
                                         "write\t10\tJA1X10\t20\tJ", "held\t9", "held\t10", "end\t2"});
const std::string kSecondUpdateCut =
    Lines({"2026/12/16 08:00:00\tupdate\tJ", "write\t9\tJA1X9\t20\tJ", "write\t10\tJA1X10\t20\tJ"});

TEST(ReadTail, ReadsWriteLinesWithTheContactsDateAndTime) {
  const journal::JournalTail tail = journal::ReadTail(kDatedUpdate + kUpdate);
  ASSERT_TRUE(tail.last);
  EXPECT_FALSE(tail.last->writes[0].dated) << "a line of an older journal: the call alone";
  const journal::JournalTail dated = journal::ReadTail(kUpdate + kDatedUpdate);
  ASSERT_TRUE(dated.last);
  EXPECT_TRUE(dated.last->complete);
  ASSERT_EQ(dated.last->writes.size(), 2u);
  const journal::JournaledWrite& second = dated.last->writes[1];
  EXPECT_TRUE(second.dated);
  EXPECT_EQ(second.call, "JA1X6");
  EXPECT_EQ(second.date, "26/12/02");
  EXPECT_EQ(second.time, "0815");
  EXPECT_EQ(second.before, '\0');
  EXPECT_EQ(second.outcome, journal::WriteOutcome::kUnread);
  EXPECT_TRUE(second.MayHaveBeenMade());
  EXPECT_TRUE(second.OutcomeUnknown());
  EXPECT_EQ(dated.last->HeldCount(), 1);
}

TEST(ReadTail, ReadsTheWritesOfAWholeBatchInEitherOrder) {
  for (const std::string& text : {kUpdate, kGroupedUpdate}) {
    const journal::JournalTail tail = journal::ReadTail(text);
    ASSERT_TRUE(tail.last);
    const journal::Batch& batch = *tail.last;
    EXPECT_EQ(batch.kind, BatchKind::kUpdate);
    EXPECT_EQ(batch.mark, '*');
    EXPECT_TRUE(batch.complete);
    ASSERT_EQ(batch.writes.size(), 2u);
    EXPECT_EQ(batch.writes[0].recordNumber, 2);
    EXPECT_EQ(batch.writes[0].call, "JA1X2");
    EXPECT_EQ(batch.writes[0].before, ' ');
    EXPECT_TRUE(batch.writes[0].Held());
    EXPECT_EQ(batch.writes[1].recordNumber, 6);
    EXPECT_EQ(batch.writes[1].before, '\0');
    EXPECT_EQ(batch.writes[1].outcome, journal::WriteOutcome::kNotHeld);
    EXPECT_EQ(batch.HeldCount(), 1);
    ASSERT_TRUE(tail.update);
    EXPECT_EQ(tail.update->writes.size(), 2u);
  }
}

// Binary bytes with line ends and tabs among them.
const char kNotAJournal[] = "\x00\xff\r\n\t\tend\t\r\n\x82\xa0\n\n";

using journal::UndoKind;

struct PlanCase {
  const char* name;
  std::string text;
  UndoKind kind;
  char mark;
  std::vector<int> records;  // the update's writes undo looks at
  int count;                 // the number its question names
};

std::vector<int> RecordsOf(const journal::UndoPlan& plan) {
  std::vector<int> records;
  for (const journal::JournaledWrite& write : plan.writes) records.push_back(write.recordNumber);
  return records;
}

// Journals as CardWatch, a crash, an editor or a damaged disk leave them.
std::vector<PlanCase> PlanCases() {
  const std::string cutInMidLine = "2026/12/16 08:00:00\tupdate\tJ\r\nwrite\t9\tJA1X9\t20\tJ\r\nwrite\t10\tJA";
  const std::string undoCut = Lines({"2026/12/15 19:50:00\tundo\t*", "write\t2\tJA1X2\t2A\t20"});
  const std::string undoCutWithOutcome = Lines({"2026/12/15 19:50:00\tundo\t*", "write\t2\tJA1X2\t2A\t20", "held\t2"});
  const std::string secondUndoCut =
      Lines({"2026/12/16 09:00:00\tundo\tJ", "write\t9\tJA1X9\t4A\t20", "write\t10\tJA1X10\t4A\t20", "held\t9"});
  return {
      {"no journal", "", UndoKind::kNothing, 0, {}, 0},
      {"one update: its write that held", kUpdate, UndoKind::kCompleteUpdate, '*', {2}, 1},
      {"one update, grouped", kGroupedUpdate, UndoKind::kCompleteUpdate, '*', {2}, 1},
      {"the update undone", kUpdate + kUndo, UndoKind::kNothing, 0, {}, 0},
      {"a later update after an undo", kUpdate + kUndo + kSecondUpdate, UndoKind::kCompleteUpdate, 'J', {9, 10}, 2},
      {"two updates: the last one only", kUpdate + kSecondUpdate, UndoKind::kCompleteUpdate, 'J', {9, 10}, 2},
      // A crash: the cut batch is the last one, never the complete one before it.
      {"a later update cut after its write lines", kUpdate + kSecondUpdateCut, UndoKind::kCutUpdate, 'J', {9, 10}, 2},
      {"a later update cut with one outcome", kUpdate + kSecondUpdateCut + Lines({"held\t9"}), UndoKind::kCutUpdate, 'J',
       {9, 10}, 2},
      {"a later update cut with a failed write", kUpdate + kSecondUpdateCut + Lines({"not held\t9"}),
       UndoKind::kCutUpdate, 'J', {10}, 1},
      {"a later update cut in mid-line", kUpdate + cutInMidLine, UndoKind::kCutUpdate, 'J', {9}, 1},
      {"a later update cut in its batch line", kUpdate + "2026/12/16 08:0", UndoKind::kNothing, 0, {}, 0},
      {"a later batch line without its line end", kUpdate + "2026/12/16 08:00:00\tupdate\tJ", UndoKind::kNothing, 0, {},
       0},
      {"the end line cut off", kUpdate.substr(0, kUpdate.size() - 2), UndoKind::kCutUpdate, '*', {2}, 1},
      {"the end line lost", kUpdate.substr(0, kUpdate.size() - 7), UndoKind::kCutUpdate, '*', {2}, 1},
      {"an undo cut short: finish it", kUpdate + undoCut, UndoKind::kCutUndo, '*', {2}, 1},
      {"an undo cut short after its outcome", kUpdate + undoCutWithOutcome, UndoKind::kNothing, 0, {}, 0},
      {"an undo of a cut update, cut again", kUpdate + kSecondUpdateCut + secondUndoCut, UndoKind::kCutUndo, 'J',
       {9, 10}, 1},
      {"undos cut twice: still the update before them", kUpdate + kSecondUpdateCut + secondUndoCut + secondUndoCut,
       UndoKind::kCutUndo, 'J', {9, 10}, 1},
      {"an undo with no update before it", undoCut, UndoKind::kNothing, 0, {}, 0},
      {"line feeds alone, as an editor may save it",
       "2026/12/15 19:43:07\tupdate\t*\nwrite\t2\tJA1X2\t20\t*\nheld\t2\nend\t1\n", UndoKind::kCompleteUpdate, '*', {2},
       1},
      {"blank lines between batches", kUpdate + "\r\n\r\n", UndoKind::kCompleteUpdate, '*', {2}, 1},
      // A write whose read-back failed may hold its mark: undo reads it to tell.
      {"a dated update with a write not read back", kDatedUpdate, UndoKind::kCompleteUpdate, '*', {2, 6}, 2},
      {"a dated update cut", kDatedUpdate.substr(0, kDatedUpdate.find("held")), UndoKind::kCutUpdate, '*', {2, 6},
       2},
      {"a write line with one field too few",
       Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t26/12/01\t20\t*", "held\t2", "end\t1"}),
       UndoKind::kNothing, 0, {}, 0},
      {"no write held", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t20\t*", "not held\t2", "end\t1"}),
       UndoKind::kNothing, 0, {}, 0},
      {"an update that wrote nothing", Lines({"2026/12/15 19:43:07\tupdate\t*", "end\t0"}), UndoKind::kNothing, 0, {},
       0},
      // Edited by hand: a line that does not belong cuts its batch.
      {"a stray line inside", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t20\t*", "held\t2", "hello",
                                     "end\t1"}),
       UndoKind::kCutUpdate, '*', {2}, 1},
      // Bytes after the last end line are a later batch that cannot be read.
      {"a stray line after the last batch", kUpdate + Lines({"hello"}), UndoKind::kNothing, 0, {}, 0},
      {"bytes before the first batch", Lines({"hello"}) + kUpdate, UndoKind::kCompleteUpdate, '*', {2}, 1},
      {"a result for another record", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t20\t*", "held\t3",
                                            "end\t1"}),
       UndoKind::kCutUpdate, '*', {2}, 1},
      {"a write without its result", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t20\t*", "end\t1"}),
       UndoKind::kCutUpdate, '*', {2}, 1},
      {"an end that counts otherwise", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t20\t*", "held\t2",
                                             "end\t2"}),
       UndoKind::kCutUpdate, '*', {2}, 1},
      {"a write of another mark", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t20\tJ", "held\t2",
                                        "end\t1"}),
       UndoKind::kNothing, 0, {}, 0},
      {"a record number that is no number", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2x\tJA1X2\t20\t*",
                                                   "write\t3\tJA1X3\t20\t*", "held\t3", "end\t1"}),
       UndoKind::kCutUpdate, '*', {3}, 1},
      {"record number 0", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t0\tJA1X2\t20\t*", "held\t0", "end\t1"}),
       UndoKind::kNothing, 0, {}, 0},
      {"a byte that is no hex", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\tZZ\t*", "held\t2",
                                      "end\t1"}),
       UndoKind::kNothing, 0, {}, 0},
      {"a batch line with a bad time", Lines({"2026/12/15 19:43\tupdate\t*", "write\t2\tJA1X2\t20\t*", "held\t2",
                                             "end\t1"}),
       UndoKind::kNothing, 0, {}, 0},
      {"an update batch holding an undo's left line",
       Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t20\t*", "left\t2\tJA1X2\t4A", "held\t2", "end\t1"}),
       UndoKind::kCutUpdate, '*', {2}, 1},
      {"bytes that are not a journal", std::string(kNotAJournal, sizeof kNotAJournal - 1), UndoKind::kNothing, 0, {},
       0},
      {"an update after bytes that are not a journal", std::string(kNotAJournal, sizeof kNotAJournal - 1) + kUpdate,
       UndoKind::kCompleteUpdate, '*', {2}, 1},
  };
}

// The update's batch line: when it was written and, in journals written
// now, the start record of the list; journals from before still read.
TEST(PlanUndo, TellsWhenTheUpdateWasWrittenAndWhereItsListBegan) {
  struct Case {
    const char* name;
    std::string batchLine;
    UndoKind kind;
    std::optional<int> listedFrom;
  };
  const std::string rest = Lines({"write\t2\tJA1X2\t20\t*", "held\t2", "end\t1"});
  const Case cases[] = {
      {"without the field, as before", "2026/12/15 19:43:07\tupdate\t*", UndoKind::kCompleteUpdate, std::nullopt},
      {"with it", "2026/12/15 19:43:07\tupdate\t*\t1022", UndoKind::kCompleteUpdate, 1022},
      {"record 0 is none", "2026/12/15 19:43:07\tupdate\t*\t0", UndoKind::kNothing, std::nullopt},
      {"no number", "2026/12/15 19:43:07\tupdate\t*\t12x", UndoKind::kNothing, std::nullopt},
      {"empty", "2026/12/15 19:43:07\tupdate\t*\t", UndoKind::kNothing, std::nullopt},
      {"a field too many", "2026/12/15 19:43:07\tupdate\t*\t1\t2", UndoKind::kNothing, std::nullopt},
  };
  for (const Case& c : cases) {
    const journal::UndoPlan plan = journal::PlanUndo(journal::ReadTail(Lines({c.batchLine}) + rest));
    EXPECT_EQ(plan.kind, c.kind) << c.name;
    EXPECT_EQ(plan.listedFrom, c.listedFrom) << c.name;
    if (plan.kind != UndoKind::kNothing) {
      EXPECT_EQ(plan.writtenAt, "2026/12/15 19:43:07") << c.name;
    }
  }
  // An undo's line never names one: such a line is no batch line.
  EXPECT_EQ(journal::BatchLineKind("2026/12/15 19:50:00\tundo\t*\t1"), std::nullopt);
  EXPECT_EQ(journal::BatchLineKind("2026/12/15 19:43:07\tupdate\t*\t1"), BatchKind::kUpdate);
}

// The question names the update: its local month/day hour:minute and its mark.
TEST(PlanUndo, TheQuestionNamesTheUpdateByItsTimeAndMark) {
  journal::UndoPlan plan;
  plan.kind = UndoKind::kCompleteUpdate;
  plan.mark = '*';
  plan.count = 298;
  plan.writtenAt = "2026/12/17 21:05:43";
  EXPECT_EQ(journal::UndoQuestion(plan), "12/17 21:05 に書き込んだ298個の受領マーク（*）を取り消しますか");
  plan.kind = UndoKind::kCutUpdate;
  plan.mark = 'J';
  plan.count = 3;
  EXPECT_EQ(journal::UndoQuestion(plan),
            "前回の更新（12/17 21:05、マークJ）は途中で終わっています。書き込まれた可能性のある3個の受領マークを取り消しますか");
  plan.kind = UndoKind::kCutUndo;
  EXPECT_EQ(journal::UndoQuestion(plan),
            "前回の取り消しは途中で終わっています。残っている可能性のある3個の受領マークを取り消しますか");
  // Read from a journal: the time its batch line holds.
  const journal::UndoPlan read = journal::PlanUndo(journal::ReadTail(kUpdate));
  EXPECT_EQ(journal::UndoQuestion(read), "12/15 19:43 に書き込んだ1個の受領マーク（*）を取り消しますか");
}

TEST(PlanUndo, TheLastBatchDecidesWhateverTheJournalHolds) {
  for (const PlanCase& c : PlanCases()) {
    const journal::UndoPlan plan = journal::PlanUndo(journal::ReadTail(c.text));
    EXPECT_EQ(plan.kind, c.kind) << c.name;
    EXPECT_EQ(plan.count, c.count) << c.name;
    EXPECT_EQ(RecordsOf(plan), c.records) << c.name;
    if (plan.kind != UndoKind::kNothing) {
      EXPECT_EQ(plan.mark, c.mark) << c.name;
    }
  }
}

// A journal of years: `older` (whole batches) over and over up to about
// olderBytes, then `last`. Its bytes are made as they are read, so it may be
// larger than memory, and larger than 4 GB; it counts what is read of it.
class CLongJournal : public journal::CJournalSource {
 public:
  CLongJournal(std::string older, long long olderBytes, std::string last)
      : older_(std::move(older)),
        base_(static_cast<long long>(older_.size()) * (olderBytes / static_cast<long long>(older_.size()))),
        last_(std::move(last)) {}

  long long Size() override { return base_ + static_cast<long long>(last_.size()); }
  bool ReadAt(long long offset, char* into, std::size_t count) override {
    if (offset < 0 || offset + static_cast<long long>(count) > Size()) return false;
    bytesRead_ += static_cast<long long>(count);
    while (count > 0) {  // a run of one copy of `older`, or the rest of `last`
      const std::string& from = offset < base_ ? older_ : last_;
      const std::size_t at = static_cast<std::size_t>(
          offset < base_ ? offset % static_cast<long long>(older_.size()) : offset - base_);
      const std::size_t run = std::min(count, from.size() - at);
      std::copy_n(from.data() + at, run, into);
      into += run;
      offset += static_cast<long long>(run);
      count -= run;
    }
    return true;
  }
  long long BytesRead() const { return bytesRead_; }

 private:
  std::string older_;
  long long base_;
  std::string last_;
  long long bytesRead_ = 0;
};

constexpr long long kSixGigabytes = 6LL * 1024 * 1024 * 1024;

TEST(ReadTailFrom, ReadsOnlyTheLastBatchesOfAJournalOfAnySize) {
  // Whole batches that end in a complete update, as years of use leave them.
  const std::string older = kUpdate + kUndo + kSecondUpdate;
  for (const long long olderBytes : {static_cast<long long>(older.size()), 5LL * 1024 * 1024, kSixGigabytes}) {
    for (const PlanCase& c : PlanCases()) {
      CLongJournal journal(older, olderBytes, c.text);
      const journal::UndoPlan plan = journal::PlanUndo(journal::ReadTailFrom(journal));
      // Reading the whole of it would say the same as reading one copy of
      // the older batches and then the last ones.
      const journal::UndoPlan whole = journal::PlanUndo(journal::ReadTail(older + c.text));
      EXPECT_EQ(plan.kind, whole.kind) << c.name << " after " << olderBytes;
      EXPECT_EQ(plan.count, whole.count) << c.name << " after " << olderBytes;
      EXPECT_EQ(RecordsOf(plan), RecordsOf(whole)) << c.name << " after " << olderBytes;
      // A block or two of scanning, and the deciding batches once more.
      const long long deciding = static_cast<long long>(older.size() + c.text.size());
      EXPECT_LE(journal.BytesRead(), 2 * static_cast<long long>(journal::kTailBlockBytes) + 2 * deciding)
          << c.name << " after " << olderBytes;
    }
  }
}

// Everything a tail says, for comparing two readings of one journal.
std::string Describe(const std::optional<journal::Batch>& batch) {
  if (!batch) return "none";
  std::string text = batch->kind == BatchKind::kUpdate ? "update " : "undo ";
  text += std::string(1, batch->mark) + (batch->complete ? " complete:" : " cut:");
  for (const journal::JournaledWrite& write : batch->writes) {
    text += " " + std::to_string(write.recordNumber) + "/" + write.call + "/" + (write.dated ? "dated " : "") +
            write.date + "/" + write.time + "/" + journal::HexByte(write.before) + "/" +
            std::to_string(static_cast<int>(write.outcome));
  }
  return text;
}

std::string Describe(const journal::JournalTail& tail) {
  return "last " + Describe(tail.last) + " | update " + Describe(tail.update);
}

// A journal held whole in memory, read as the file would be.
class CTextJournal : public journal::CJournalSource {
 public:
  explicit CTextJournal(const std::string& text) : text_(text) {}
  long long Size() override { return static_cast<long long>(text_.size()); }
  bool ReadAt(long long offset, char* into, std::size_t count) override {
    if (offset < 0 || offset + static_cast<long long>(count) > Size()) return false;
    bytesRead_ += static_cast<long long>(count);
    std::copy_n(text_.data() + offset, count, into);
    return true;
  }
  long long BytesRead() const { return bytesRead_; }

 private:
  const std::string& text_;
  long long bytesRead_ = 0;
};

// Journals made at random, as years of use, crashes and damaged disks leave
// them: updates and undos, whole or cut anywhere (in mid-line too), with
// dated and older call-only write lines, outcomes grouped or each after its
// write, CRLF or LF alone; then damage that is no batch.
class CJournalMaker {
 public:
  explicit CJournalMaker(unsigned seed) : random_(seed) {}

  int Below(int bound) { return static_cast<int>(random_() % static_cast<unsigned>(bound)); }
  bool OneIn(int n) { return Below(n) == 0; }
  std::size_t BelowSize(std::size_t bound) { return static_cast<std::size_t>(Below(static_cast<int>(bound))); }

  std::string Batch() {
    const bool update = !OneIn(3);
    const char mark = "*JAB"[Below(4)];
    std::vector<std::string> lines = {"2026/12/" + std::to_string(10 + Below(20)) + " 19:43:07\t" +
                                      (update ? "update\t" : "undo\t") + mark};
    std::vector<std::string> outcomes;
    const int writes = Below(5);
    int written = 0;
    for (int i = 0; i < writes; ++i) {
      const std::string record = std::to_string(1 + Below(9));
      if (!update && OneIn(4)) {
        lines.push_back("left\t" + record + "\tJA1X" + record + (OneIn(2) ? "\t4A" : "\t--"));
        continue;
      }
      const std::string contact = "JA1X" + record + (OneIn(2) ? "\t26/12/01\t1230" : "");
      lines.push_back("write\t" + record + "\t" + contact + (update ? std::string("\t20\t") + mark : "\t2A\t20"));
      ++written;
      const std::string outcome = std::string(OneIn(4) ? "not held\t" : OneIn(5) ? "unread\t" : "held\t") + record;
      if (OneIn(2)) {
        lines.push_back(outcome);  // as older journals wrote it
      } else {
        outcomes.push_back(outcome);
      }
    }
    lines.insert(lines.end(), outcomes.begin(), outcomes.end());
    lines.push_back("end\t" + std::to_string(written));
    const char* lineEnd = OneIn(8) ? "\n" : "\r\n";
    std::string text;
    // A crash cuts the batch after any of its lines, or in one of them (the
    // next batch then begins on a line of its own).
    const std::size_t kept = OneIn(3) ? 1 + BelowSize(lines.size()) : lines.size();
    for (std::size_t i = 0; i < kept; ++i) text += lines[i] + lineEnd;
    if (kept < lines.size() && OneIn(3)) text += lines[kept].substr(0, BelowSize(lines[kept].size())) + lineEnd;
    return text;
  }

  std::string Batches(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += Batch();
    return text;
  }

  // Damage: random bytes (with line ends among them, or without), or NULs.
  std::string Damage(std::size_t bytes) {
    const int kind = Below(3);
    std::string damage(bytes, '\0');
    if (kind == 0) return damage;
    for (char& c : damage) {
      c = static_cast<char>(random_());
      if (kind == 1 && c == '\n') c = '\0';
    }
    if (kind == 2) {
      for (std::size_t at = 0; at < bytes; at += 1 + static_cast<std::size_t>(Below(200))) damage[at] = '\n';
    }
    return damage;
  }

 private:
  std::mt19937 random_;
};

// Where the tail reader's blocks begin, counted back from the end of the file.
std::vector<long long> BlockEdgesFromEnd(long long upTo) {
  std::vector<long long> edges;
  long long edge = 0;
  for (std::size_t block = journal::kFirstTailBlockBytes; edge < upTo;
       block = std::min(block * 2, journal::kTailBlockBytes)) {
    edge += static_cast<long long>(block);
    edges.push_back(edge);
  }
  return edges;
}

// The tail reader says what reading the whole file says, for any journal.
TEST(ReadTailFrom, SaysWhatTheWholeFileSaysForEveryJournal) {
  constexpr int kJournals = 300;
  constexpr std::size_t kMostDamage = 150 * 1024;
  const std::size_t someDamage[] = {0, 1, 2, 39, 40, 41, 4095, 4096, 4097, 70000, kMostDamage};
  CJournalMaker maker(20261216);
  for (int n = 0; n < kJournals; ++n) {
    std::string text = maker.Batches(maker.Below(4)) + maker.Batches(1 + maker.Below(3));
    if (n % 3 == 0) {
      // A CRLF of the last lines split across the edge of two blocks read backwards.
      const std::size_t lineEnd = text.rfind("\r\n", text.size() - 2 - static_cast<std::size_t>(maker.Below(60)));
      if (lineEnd != std::string::npos) {
        for (const long long edge : BlockEdgesFromEnd(static_cast<long long>(kMostDamage))) {
          const long long damage = static_cast<long long>(lineEnd) + 1 + edge - static_cast<long long>(text.size());
          if (damage >= 0 && maker.OneIn(2)) {
            text += maker.Damage(static_cast<std::size_t>(damage));
            break;
          }
        }
      }
    } else {
      text += maker.Damage(someDamage[maker.Below(sizeof someDamage / sizeof someDamage[0])] +
                           static_cast<std::size_t>(maker.Below(3)));
    }
    CTextJournal file(text);
    EXPECT_EQ(Describe(journal::ReadTailFrom(file)), Describe(journal::ReadTail(text))) << "journal " << n;
  }
}

// Long runs of damage after the deciding batches, up to 20 MB: a cut batch
// is still offered as cut, however much follows it.
TEST(ReadTailFrom, ACutBatchIsOfferedWhateverDamageFollowsIt) {
  constexpr std::size_t kMegabyte = 1024 * 1024;
  const std::string undoCut = Lines({"2026/12/16 09:00:00\tundo\tJ", "write\t9\tJA1X9\t4A\t20", "held\t9"});
  CJournalMaker maker(7);
  const struct Case {
    const char* name;
    std::string text;
    UndoKind kind;
    int count;
  } cases[] = {
      {"a cut update, then 17 MB of NULs", kUpdate + kSecondUpdateCut + std::string(17 * kMegabyte, '\0'),
       UndoKind::kCutUpdate, 2},
      {"a cut update, then 20 MB of random bytes",
       kUpdate + kSecondUpdateCut + maker.Damage(20 * kMegabyte), UndoKind::kCutUpdate, 2},
      {"a cut undo, then 20 MB of NULs", kUpdate + kSecondUpdateCut + undoCut + std::string(20 * kMegabyte, '\0'),
       UndoKind::kCutUndo, 1},
      {"a whole update, then 17 MB of NULs: a later batch that cannot be read",
       kUpdate + std::string(17 * kMegabyte, '\0'), UndoKind::kNothing, 0},
      {"17 MB and no batch at all", maker.Damage(17 * kMegabyte), UndoKind::kNothing, 0},
  };
  for (const Case& c : cases) {
    CTextJournal file(c.text);
    const journal::JournalTail tail = journal::ReadTailFrom(file);
    EXPECT_EQ(Describe(tail), Describe(journal::ReadTail(c.text))) << c.name;
    const journal::UndoPlan plan = journal::PlanUndo(tail);
    EXPECT_EQ(plan.kind, c.kind) << c.name;
    EXPECT_EQ(plan.count, c.count) << c.name;
    // Back over the damage once, and forwards from the deciding batch line.
    EXPECT_LE(file.BytesRead(), 2 * static_cast<long long>(c.text.size())) << c.name;
  }
  // Past 4 GB, an update followed by lines that are no batch.
  std::string garbage;
  while (garbage.size() < 64 * 1024) garbage += "not a journal line, but long enough to pass for one\r\n";
  CLongJournal buried(garbage, kSixGigabytes, kUpdate + garbage);
  EXPECT_EQ(journal::PlanUndo(journal::ReadTailFrom(buried)).kind, UndoKind::kNothing)
      << "bytes after an update's end line are a later batch that cannot be read";
}

TEST(ReadTail, AnUndoBatchWithRecordsLeftAloneIsComplete) {
  const std::string undo = Lines({"2026/12/15 19:50:00\tundo\t*", "left\t2\tJA1X2\t4A", "left\t3\tJA1X3\t--",
                                  "write\t4\tJA1X4\t2A\t00", "not held\t4", "end\t1"});
  const journal::JournalTail tail = journal::ReadTail(kUpdate + undo);
  ASSERT_TRUE(tail.last);
  EXPECT_EQ(tail.last->kind, BatchKind::kUndo);
  EXPECT_TRUE(tail.last->complete);
  ASSERT_EQ(tail.last->writes.size(), 1u);
  EXPECT_EQ(tail.last->writes[0].before, '*');
  ASSERT_TRUE(tail.update);
  EXPECT_EQ(tail.update->mark, '*');
}

TEST(JournalLines, ControlBytesOfAContactDoNotSplitTheLine) {
  const std::string call = std::string("J\tA\r\n1\x7f") + "\x82\xa0";
  EXPECT_EQ(journal::JournalField(call), "J?A??1?\x82\xa0");
  const cw::ContactTexts contact = {call, "26/\t12", std::string("12\n\0", 4)};
  const std::string line = journal::WriteLine(BatchKind::kUpdate, 4, contact, ' ', '*');
  EXPECT_EQ(line, std::string("write\t4\tJ?A??1?\x82\xa0\t26/?12\t12??\t20\t*"));
  const journal::JournalTail tail =
      journal::ReadTail(Lines({"2026/12/15 19:43:07\tupdate\t*", line, "held\t4", "end\t1"}));
  ASSERT_TRUE(tail.last);
  EXPECT_TRUE(tail.last->complete);
  EXPECT_EQ(tail.last->writes[0].call, journal::JournalField(call));
  EXPECT_EQ(tail.last->writes[0].time, "12??");
}

}  // namespace
