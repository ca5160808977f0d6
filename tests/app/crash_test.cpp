// The bad day: the real CardWatch.exe killed (TerminateProcess) in the middle
// of an update or an undo, at the points of a table, then started again and
// told to undo. The stand-in library stops at the call named in orivel.ctl
// and says so with a file, so each kill lands exactly there.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "remote_dialog.h"
#include "res/resource.h"
#include "test_support.h"

namespace {

using cwtest::Contact;
using cwtest::LogLine;
using cwtest::RemoteList;

constexpr char kPausedFile[] = "orivel.paused";  // made by the stand-in where it stops
constexpr char kJournal[] = "CardWatch.journal";
// The cut update ticks every row left after the first: records 2 to 6.
constexpr int kCutRows = 5;

// Six unreceived contacts; the fifth's receipt byte is a NUL.
std::vector<LogLine> SixContacts() {
  std::vector<LogLine> log;
  for (int i = 1; i <= 6; ++i) log.push_back(Contact("JA1X" + std::to_string(i), "J  "));
  log[4].qsl = std::string("J \0", 3);
  return log;
}

std::string FinishQuestion(int count) {
  return "前回の取り消しは途中で終わっています。残っている可能性のある" + std::to_string(count) +
         "個の受領マークを取り消しますか";
}
std::string Undone(int count) { return std::to_string(count) + "個の受領マークを取り消しました"; }

struct CrashPoint {
  const char* name;
  // Where the update of records 2 to 6 stops (orivel.ctl); empty: it completes.
  const char* updateStop;
  int marksBeforeKill;  // how many of records 2 to 6 then hold the mark
  // Where the first undo stops; empty: it completes.
  const char* undoStop;
  // The undo after the restart: it finishes a cut undo (else it takes back
  // a cut update), and how many marks it takes back.
  bool finishes;
  int undone;
};
// Names the case in test listings.
void PrintTo(const CrashPoint& c, std::ostream* os) { *os << c.name; }

const CrashPoint kCrashPoints[] = {
    {"before_the_first_write", "pause_before_write=1", 0, "", false, 0},
    {"after_the_first_write", "pause_after_write=1", 1, "", false, 1},
    {"after_a_middle_write", "pause_after_write=3", 3, "", false, 3},
    {"after_the_last_write", "pause_after_write=5", 5, "", false, 5},
    // Five reads before the writes, five read-backs: then come the outcome lines and the end line.
    {"after_the_last_write_before_the_end_line", "pause_after_read=10", 5, "", false, 5},
    // Records 2 to 4 hold the mark; the undo is killed once it wrote record 2 back.
    {"during_the_undo_of_a_cut_update", "pause_after_write=3", 3, "pause_after_write=1", true, 2},
    {"during_the_undo_of_a_complete_update", "", 5, "pause_after_write=2", true, 3},
};

class CrashTest : public ::testing::TestWithParam<CrashPoint> {
 protected:
  void SetUp() override {
    folder_.CopyFromBin("CardWatch.exe");
    folder_.CopyFromBin();
    cwtest::WriteLog(SixContacts());
  }

  // Starts CardWatch afresh, without any stop in the library.
  void Restart(cwtest::RemoteProgram& program) {
    DeleteFileA("orivel.ctl");
    DeleteFileA(kPausedFile);
    ASSERT_TRUE(program.StartCardWatch(folder_.Path()));
  }

  // Lists the unreceived records, ticks the first `rows` rows, types the mark
  // and presses update (the press returns at once).
  static void StartUpdate(cwtest::RemoteProgram& program, const std::string& listed, int rows, const char* mark) {
    ASSERT_TRUE(cwtest::SearchFrom(program.Main(), "1", listed));
    const RemoteList list(program, GetDlgItem(program.Main(), IDC_LIST));
    for (int row = 0; row < rows; ++row) ASSERT_TRUE(list.Tick(row)) << row;
    cwtest::SetControlText(program.Main(), IDC_RECEIPT_MARK, mark);
    cwtest::Click(program.Main(), IDC_UPDATE);
  }

  // Chooses the undo in the system menu (the post returns at once).
  static void StartUndo(cwtest::RemoteProgram& program) {
    PostMessageA(program.Main(), WM_SYSCOMMAND, IDM_UNDO_UPDATE, 0);
  }

  // Waits until the library stopped where orivel.ctl said, then kills the program there.
  static void KillWhereItStopped(cwtest::RemoteProgram& program) {
    ASSERT_TRUE(cwtest::WaitUntil([] { return cwtest::FileExists(kPausedFile); })) << "the library never stopped";
    ASSERT_TRUE(program.Kill());
  }

  // How many of records 2 to 6 hold the mark in the log.
  static int RecordsMarked(char mark) {
    const std::vector<std::string> lines = cwtest::ReadLines("orivel.ovd");
    int marked = 0;
    for (std::size_t record = 2; record <= lines.size(); ++record) {
      std::string::size_type qsl = 0;
      for (int field = 0; field < 4; ++field) qsl = lines[record - 1].find('\t', qsl) + 1;
      marked += lines[record - 1][qsl + 2] == mark;
    }
    return marked;
  }

  cwtest::ScratchFolder folder_;
};

TEST_P(CrashTest, UndoAfterTheKillPutsTheLogBackAsBeforeTheCutUpdate) {
  const CrashPoint& c = GetParam();
  std::string afterTheFirst;
  {
    cwtest::RemoteProgram program;
    Restart(program);
    // An earlier update that completes: record 1 gets "A".
    StartUpdate(program, "6", 1, "A");
    ASSERT_EQ(program.AnswerMessageBox(), "1個のQSLカード受領を更新しました");
    afterTheFirst = cwtest::ReadFileBytes("orivel.ovd");

    // The library reads orivel.ctl at the next open: the update's.
    cwtest::WriteControl(c.updateStop);
    StartUpdate(program, "5", kCutRows, "B");
    if (*c.updateStop != '\0') {
      KillWhereItStopped(program);
    } else {
      ASSERT_EQ(program.AnswerMessageBox(), "5個のQSLカード受領を更新しました");
      ASSERT_TRUE(program.Close());
    }
  }
  ASSERT_EQ(RecordsMarked('B'), c.marksBeforeKill) << "the kill did not land where the table says";
  // Whatever the kill left, the journal names every record that may have been written.
  const std::vector<std::string> lines = cwtest::ReadLines(kJournal);
  for (int record = 2; record <= 6; ++record) {
    const std::string write = "write\t" + std::to_string(record) + "\tJA1X" + std::to_string(record) + "\t";
    int found = 0;
    for (const std::string& line : lines) found += line.rfind(write, 0) == 0;
    EXPECT_EQ(found, 1) << write;
  }

  if (*c.undoStop != '\0') {
    cwtest::RemoteProgram program;
    Restart(program);
    cwtest::WriteControl(c.undoStop);
    StartUndo(program);
    ASSERT_NE(program.AnswerMessageBox(cwtest::kRemoteTimeoutMs, IDYES), "");
    KillWhereItStopped(program);
  }

  cwtest::RemoteProgram program;
  Restart(program);
  StartUndo(program);
  const std::string question =
      c.finishes ? FinishQuestion(kCutRows) : cwtest::UndoQuestion(kJournal, kCutRows, true);
  EXPECT_EQ(program.AnswerMessageBox(cwtest::kRemoteTimeoutMs, IDYES), question);
  EXPECT_EQ(program.AnswerMessageBox(), Undone(c.undone));
  const RemoteList list(program, GetDlgItem(program.Main(), IDC_LIST));
  if (c.undone > 0) {
    // The list the update was made from, from record 1: records 2 to 6, those this undo restored ticked.
    EXPECT_TRUE(cwtest::WaitUntil([&] { return cwtest::ControlText(program.Main(), IDC_SHOWN_COUNT) == "5"; }))
        << "records 2 to 6 are listed again";
    EXPECT_EQ(static_cast<int>(list.TickedRows().size()), c.undone);
  }
  EXPECT_EQ(program.FindMessageBox(), nullptr) << "nothing counted as not taken back";
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), afterTheFirst)
      << "byte for byte as before the cut update, record 1 still marked";

  // A second undo has nothing to offer and changes nothing.
  const std::string journal = cwtest::ReadFileBytes(kJournal);
  const std::string shown = cwtest::ControlText(program.Main(), IDC_SHOWN_COUNT);
  // Sent: it returns once handled, and would not in time had it asked anything.
  DWORD_PTR result = 0;
  EXPECT_NE(SendMessageTimeoutA(program.Main(), WM_SYSCOMMAND, IDM_UNDO_UPDATE, 0, SMTO_NORMAL, 5000, &result), 0);
  EXPECT_EQ(program.FindOtherDialog(), nullptr);
  EXPECT_EQ(cwtest::ControlText(program.Main(), IDC_SHOWN_COUNT), shown);
  EXPECT_EQ(cwtest::ReadFileBytes("orivel.ovd"), afterTheFirst);
  EXPECT_EQ(cwtest::ReadFileBytes(kJournal), journal);
  for (int row : list.TickedRows()) ASSERT_TRUE(list.Tick(row, false));  // nothing to ask at the close
  EXPECT_TRUE(program.Close());
}

INSTANTIATE_TEST_SUITE_P(Points, CrashTest, ::testing::ValuesIn(kCrashPoints),
                         [](const ::testing::TestParamInfo<CrashPoint>& info) { return std::string(info.param.name); });

}  // namespace
