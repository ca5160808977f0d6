// The real CardWatch.exe unzipped into a folder of its own, with ORIVEL's
// folder elsewhere, named by the keys a pick writes (or by hand). Copies of
// the stand-in library lie beside the program and in the working folder as
// well; the trace names the full path of every copy loaded.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remote_dialog.h"
#include "res/resource.h"
#include "test_support.h"

namespace {

using cwtest::ControlText;
using cwtest::FoldedPath;
using cwtest::ScratchFolder;
using Strings = std::vector<std::string>;

constexpr char kLibrary[] = "orivel50.dll";
constexpr char kLog[] = "orivel.ovd";
constexpr char kJournal[] = "CardWatch.journal";

class OrivelFolderEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    Stock(orivel_, {cwtest::Contact("JA1AAA", "J  "), cwtest::Contact("JA1BBB", "J *"),
                    cwtest::Contact("JA1CCC", "J  ")});
    Stock(work_, {cwtest::Contact("JH2AAA", "J  ")});
    program_.CopyFromBin("CardWatch.exe");
    program_.CopyFromBin();  // beside the program: never to be loaded once a folder is set
  }

  void Stock(ScratchFolder& folder, const std::vector<cwtest::LogLine>& log) {
    folder.CopyFromBin();
    cwtest::WriteLog(log, folder.File(kLog));
    cwtest::WriteFileBytes(folder.File("orivel.ctl"), "trace=" + trace_ + "\r\n");
  }
  void WriteSettings(const std::string& keys) {
    cwtest::WriteFileBytes(program_.File("CardWatch.ini"), "[Aplication]\r\n" + keys);
  }
  bool StartIn(const ScratchFolder& folder) {
    return cardWatch_.Start(program_.File("CardWatch.exe"), folder.Path()) && cardWatch_.WaitForMain() != nullptr;
  }
  HWND Main() const { return cardWatch_.Main(); }
  // Where every library loaded so far came from; ORIVEL's copy alone is expected.
  Strings LoadedFrom() const {
    Strings paths;
    for (const std::string& path : cwtest::TraceLoadedPaths(trace_)) paths.push_back(FoldedPath(path));
    return paths;
  }
  Strings OnlyOrivelsCopy() const { return Strings(LoadedFrom().size(), FoldedPath(orivel_.File(kLibrary))); }

  ScratchFolder orivel_;
  ScratchFolder program_;
  ScratchFolder work_;
  std::string trace_ = work_.File("orivel.trace");
  cwtest::RemoteProgram cardWatch_;  // after the folders: the program ends before they go
};

TEST_F(OrivelFolderEndToEnd, LibraryFolderAloneTakesTheLibraryFromThereAndTheLogFromTheWorkingFolder) {
  WriteSettings("DLLPATH=" + orivel_.Path() + "\r\n");
  ASSERT_TRUE(StartIn(work_));
  EXPECT_EQ(cardWatch_.FindOtherDialog(), nullptr);
  EXPECT_EQ(ControlText(Main(), IDC_START_RECORD), "1");
  EXPECT_TRUE(cwtest::SearchFrom(Main(), "1", "1"));
  EXPECT_TRUE(cardWatch_.Close());
  EXPECT_GE(LoadedFrom().size(), 2u) << "start-up and the search";
  EXPECT_EQ(LoadedFrom(), OnlyOrivelsCopy());
}

// As after the one pick: started from its own folder, the program starts,
// searches, updates and undoes in ORIVEL's folder.
TEST_F(OrivelFolderEndToEnd, OncePickedEverythingHappensInOrivelsFolder) {
  WriteSettings("PATH=" + orivel_.Path() + "\r\nDLLPATH=" + orivel_.Path() + "\r\n");
  const std::string original = cwtest::ReadFileBytes(orivel_.File(kLog));
  ASSERT_TRUE(StartIn(program_));
  EXPECT_EQ(cardWatch_.FindOtherDialog(), nullptr);
  EXPECT_EQ(ControlText(Main(), IDC_START_RECORD), "3");

  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "2"));
  cwtest::RemoteList list(cardWatch_, GetDlgItem(Main(), IDC_LIST));
  ASSERT_TRUE(list.Tick(1));
  cwtest::SetControlText(Main(), IDC_RECEIPT_MARK, "*");
  cwtest::Click(Main(), IDC_UPDATE);
  EXPECT_EQ(cardWatch_.AnswerMessageBox(), "1個のQSLカード受領を更新しました");
  EXPECT_NE(cwtest::ReadFileBytes(orivel_.File(kLog)), original);
  EXPECT_TRUE(cwtest::FileExists(orivel_.File(kJournal)));

  PostMessageA(Main(), WM_SYSCOMMAND, IDM_UNDO_UPDATE, 0);
  EXPECT_EQ(cardWatch_.AnswerMessageBox(cwtest::kRemoteTimeoutMs, IDYES),
            cwtest::UndoQuestion(orivel_.File(kJournal), 1));
  EXPECT_EQ(cardWatch_.AnswerMessageBox(), "1個の受領マークを取り消しました");
  EXPECT_EQ(cwtest::ReadFileBytes(orivel_.File(kLog)), original);
  // The list comes back from ORIVEL's log, the row ticked again; cleared, nothing holds the close.
  EXPECT_TRUE(cwtest::WaitUntil([&] { return list.TickedRows() == std::vector<int>{1}; }));
  ASSERT_TRUE(list.Tick(1, false));
  EXPECT_TRUE(cardWatch_.Close());

  // Nothing of the log's lands beside the program.
  EXPECT_FALSE(cwtest::FileExists(program_.File(kJournal)));
  EXPECT_FALSE(cwtest::FileExists(program_.File(kLog)));
  EXPECT_GE(LoadedFrom().size(), 4u) << "start-up, the search, the update and the undo";
  EXPECT_EQ(LoadedFrom(), OnlyOrivelsCopy());
}

}  // namespace
