// The journal's lines and the reading of its last complete batch, on texts
// made here: whole, cut short, edited by hand, or not a journal at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  EXPECT_EQ(journal::WriteLine(BatchKind::kUpdate, 12, "JA1ABC", ' ', '*'), "write\t12\tJA1ABC\t20\t*");
  EXPECT_EQ(journal::WriteLine(BatchKind::kUpdate, 3, "JA1ABC", '\0', 'J'), "write\t3\tJA1ABC\t00\tJ");
  // What an undo writes back is often a space or NUL: in hex as well.
  EXPECT_EQ(journal::WriteLine(BatchKind::kUndo, 12, "JA1ABC", '*', ' '), "write\t12\tJA1ABC\t2A\t20");
  EXPECT_EQ(journal::ResultLine(12, true), "held\t12");
  EXPECT_EQ(journal::ResultLine(12, false), "not held\t12");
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

// An update of records 2 (held) and 6 (not held) with mark *.
const std::string kUpdate = Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t20\t*", "held\t2",
                                   "write\t6\tJA1X6\t00\t*", "not held\t6", "end\t2"});
// The undo of it.
const std::string kUndo = Lines({"2026/12/15 19:50:00\tundo\t*", "write\t2\tJA1X2\t2A\t20", "held\t2", "end\t1"});
// A second update, of record 9 with mark J.
const std::string kSecondUpdate =
    Lines({"2026/12/16 08:00:00\tupdate\tJ", "write\t9\tJA1X9\t20\tJ", "held\t9", "end\t1"});

TEST(LastCompleteBatch, ReadsTheWritesOfAWholeBatch) {
  const std::optional<journal::Batch> batch = journal::LastCompleteBatch(kUpdate);
  ASSERT_TRUE(batch);
  EXPECT_EQ(batch->kind, BatchKind::kUpdate);
  EXPECT_EQ(batch->mark, '*');
  ASSERT_EQ(batch->writes.size(), 2u);
  EXPECT_EQ(batch->writes[0].recordNumber, 2);
  EXPECT_EQ(batch->writes[0].call, "JA1X2");
  EXPECT_EQ(batch->writes[0].before, ' ');
  EXPECT_TRUE(batch->writes[0].held);
  EXPECT_EQ(batch->writes[1].recordNumber, 6);
  EXPECT_EQ(batch->writes[1].before, '\0');
  EXPECT_FALSE(batch->writes[1].held);
  EXPECT_EQ(batch->HeldCount(), 1);
}

// Binary bytes with line ends and tabs among them.
const char kNotAJournal[] = "\x00\xff\r\n\t\tend\t\r\n\x82\xa0\n\n";

TEST(LastCompleteBatch, WhatUndoIsOfferedWhateverTheJournalHolds) {
  const std::string cutInTheMiddle = Lines({"2026/12/16 08:00:00\tupdate\tJ", "write\t9\tJA1X9\t20\tJ"});
  struct Case {
    const char* name;
    std::string text;
    int undoable;  // held marks of the update undo would take back; 0: none
    char mark;
  } cases[] = {
      {"no journal", "", 0, 0},
      {"one update", kUpdate, 1, '*'},
      {"the update undone", kUpdate + kUndo, 0, 0},
      {"a later update after an undo", kUpdate + kUndo + kSecondUpdate, 1, 'J'},
      {"two updates: the last one only", kUpdate + kSecondUpdate, 1, 'J'},
      // A crash in the middle of a batch: the batch before it is the last complete one.
      {"a later update cut after its write line", kUpdate + cutInTheMiddle, 1, '*'},
      {"a later update cut in mid-line", kUpdate + "2026/12/16 08:00:00\tupdate\tJ\r\nwrite\t9\tJA", 1, '*'},
      {"the end line cut off", kUpdate.substr(0, kUpdate.size() - 2), 0, 0},
      {"an undo cut short: the update is still there to undo",
       kUpdate + Lines({"2026/12/15 19:50:00\tundo\t*", "write\t2\tJA1X2\t2A\t20"}), 1, '*'},
      {"line feeds alone, as an editor may save it", "2026/12/15 19:43:07\tupdate\t*\nwrite\t2\tJA1X2\t20\t*\nheld\t2\nend\t1\n",
       1, '*'},
      {"no write held", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t20\t*", "not held\t2", "end\t1"}), 0,
       0},
      {"an update that wrote nothing", Lines({"2026/12/15 19:43:07\tupdate\t*", "end\t0"}), 0, 0},
      // Edited by hand: a batch with a line that does not belong is not used.
      {"a stray line inside", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t20\t*", "held\t2", "hello",
                                     "end\t1"}),
       0, 0},
      {"a stray line between batches", kUpdate + Lines({"hello", ""}), 1, '*'},
      {"a result for another record", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t20\t*", "held\t3",
                                            "end\t1"}),
       0, 0},
      {"a write without its result", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t20\t*", "end\t1"}), 0,
       0},
      {"an end that counts otherwise", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t20\t*", "held\t2",
                                             "end\t2"}),
       0, 0},
      {"a write of another mark", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\t20\tJ", "held\t2",
                                        "end\t1"}),
       0, 0},
      {"a record number that is no number", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2x\tJA1X2\t20\t*",
                                                   "held\t2x", "end\t1"}),
       0, 0},
      {"record number 0", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t0\tJA1X2\t20\t*", "held\t0", "end\t1"}), 0,
       0},
      {"a byte that is no hex", Lines({"2026/12/15 19:43:07\tupdate\t*", "write\t2\tJA1X2\tZZ\t*", "held\t2",
                                      "end\t1"}),
       0, 0},
      {"a batch line with a bad time", Lines({"2026/12/15 19:43\tupdate\t*", "write\t2\tJA1X2\t20\t*", "held\t2",
                                             "end\t1"}),
       0, 0},
      {"an update batch holding an undo's left line",
       Lines({"2026/12/15 19:43:07\tupdate\t*", "left\t2\tJA1X2\t4A", "end\t0"}), 0, 0},
      {"bytes that are not a journal", std::string(kNotAJournal, sizeof kNotAJournal - 1), 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<journal::Batch> update = journal::UndoableUpdate(c.text);
    EXPECT_EQ(update ? update->HeldCount() : 0, c.undoable) << c.name;
    if (update) {
      EXPECT_EQ(update->mark, c.mark) << c.name;
    }
  }
}

TEST(LastCompleteBatch, AnUndoBatchWithRecordsLeftAloneIsComplete) {
  const std::string undo = Lines({"2026/12/15 19:50:00\tundo\t*", "left\t2\tJA1X2\t4A", "left\t3\tJA1X3\t--",
                                  "write\t4\tJA1X4\t2A\t00", "not held\t4", "end\t1"});
  const std::optional<journal::Batch> batch = journal::LastCompleteBatch(kUpdate + undo);
  ASSERT_TRUE(batch);
  EXPECT_EQ(batch->kind, BatchKind::kUndo);
  ASSERT_EQ(batch->writes.size(), 1u);
  EXPECT_EQ(batch->writes[0].before, '*');
}

}  // namespace
