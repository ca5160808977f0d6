// Drives a running CardWatch for the demo and screenshot scripts, which have
// no other way to press its buttons:
//   drive_cardwatch wait            waits for the main window, prints "X Y WIDTH HEIGHT"
//   drive_cardwatch search START    types START, presses search, prints the listed count
//   drive_cardwatch tick ROW...     ticks the rows at these list positions (1 = top)
//   drive_cardwatch mark TEXT       types TEXT into the receipt-mark box
//   drive_cardwatch update          presses the update button, waits for the
//                                   message box, prints its text and leaves it up
//   drive_cardwatch answer [yes|no] presses OK (or Yes or No of a question) on the
//                                   message box, prints its text
//   drive_cardwatch undo            chooses the undo item of the system menu,
//                                   waits for its question, prints its text and
//                                   leaves it up
//   drive_cardwatch frame           prints "X Y WIDTH HEIGHT" of the main window
//                                   together with any box of the program now up
//   drive_cardwatch find CALL       opens the find box and types CALL into it,
//                                   prints the row selected (-1: none)
//   drive_cardwatch confirm FILE [jst|utc]
//                                   ticks rows from a confirmation file: picks FILE
//                                   in the file dialog, answers the log's time zone
//                                   when asked and leaves the report up
//   drive_cardwatch awards          opens the award window, waits for its tally,
//                                   prints its summary and leaves it up
//   drive_cardwatch close           ends the program as Esc does, dropping any ticks
// Exit code 0 on success, 1 when the program did not answer in time.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "remote_dialog.h"
#include "res/messages.h"
#include "res/resource.h"

namespace {

// The program's first start in a fresh Wine session, and the search of a
// large log, may take a while.
constexpr DWORD kStartTimeoutMs = 30000;
constexpr DWORD kSearchTimeoutMs = 60000;
constexpr char kFindCaption[] = "コール検索";
constexpr char kConfirmReportCaption[] = "確認ファイルからチェック";
constexpr char kAwardCaption[] = "アワード状況";
constexpr int kAwardSummaryIds[] = {IDC_AWARD_DXCC, IDC_AWARD_WAJA, IDC_AWARD_JCC, IDC_AWARD_JCG};
// The explorer-style file dialog's file name box (cmb13 of its template).
constexpr int kFileNameBox = 0x047C;

int Usage() {
  std::fprintf(stderr,
               "usage: drive_cardwatch wait | search START | find CALL | tick ROW... | mark TEXT | update"
               " | answer [yes|no] | undo | frame | awards | close\n");
  return 2;
}

void PrintRect(const RECT& r) {
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

int Wait(cwtest::RemoteProgram& program) {
  RECT frame{};
  GetWindowRect(program.Main(), &frame);
  PrintRect(frame);
  return 0;
}

int Frame(cwtest::RemoteProgram& program) {
  RECT frame{};
  GetWindowRect(program.Main(), &frame);
  if (HWND box = program.FindOtherDialog()) {
    RECT boxFrame{};
    GetWindowRect(box, &boxFrame);
    UnionRect(&frame, &frame, &boxFrame);
  }
  PrintRect(frame);
  return 0;
}

int Tick(cwtest::RemoteProgram& program, int argc, char** argv) {
  cwtest::RemoteList list(program, GetDlgItem(program.Main(), IDC_LIST));
  for (int i = 2; i < argc; ++i) {
    const int row = std::atoi(argv[i]) - 1;
    if (row < 0 || row >= list.Count() || !list.Tick(row)) {
      std::fprintf(stderr, "drive_cardwatch: no row %s to tick\n", argv[i]);
      return 1;
    }
  }
  return 0;
}

int Mark(cwtest::RemoteProgram& program, const char* text) {
  cwtest::SetControlText(program.Main(), IDC_RECEIPT_MARK, text);
  return 0;
}

int Update(cwtest::RemoteProgram& program) {
  cwtest::Click(program.Main(), IDC_UPDATE);
  HWND box = program.WaitForOtherDialog(kSearchTimeoutMs);
  if (box == nullptr) return 1;
  std::printf("%s\n", cwtest::MessageBoxText(box).c_str());
  return 0;
}

int Undo(cwtest::RemoteProgram& program) {
  PostMessageA(program.Main(), WM_SYSCOMMAND, IDM_UNDO_UPDATE, 0);
  HWND box = program.WaitForOtherDialog(kSearchTimeoutMs);
  if (box == nullptr) return 1;
  std::printf("%s\n", cwtest::MessageBoxText(box).c_str());
  return 0;
}

int Answer(cwtest::RemoteProgram& program, const std::string& answer) {
  const int button = answer == "yes" ? IDYES : answer == "no" ? IDNO : IDOK;
  const std::string text = program.AnswerMessageBox(cwtest::kRemoteTimeoutMs, button);
  if (text.empty()) return 1;
  std::printf("%s\n", text.c_str());
  return 0;
}

int Search(cwtest::RemoteProgram& program, const char* start) {
  HWND main = program.Main();
  cwtest::SetControlText(main, IDC_SHOWN_COUNT, "");
  cwtest::SetControlText(main, IDC_START_RECORD, start);
  cwtest::Click(main, IDC_SEARCH);
  std::string count;
  const bool done = cwtest::WaitUntil(
      [&] { return !(count = cwtest::ControlText(main, IDC_SHOWN_COUNT)).empty() || program.FindOtherDialog(); },
      kSearchTimeoutMs);
  if (HWND box = program.FindOtherDialog()) {
    std::fprintf(stderr, "drive_cardwatch: the search answered with a message box\n");
    cwtest::Click(box, IDOK);
    return 1;
  }
  if (!done) return 1;
  std::printf("%s\n", count.c_str());
  return 0;
}

int Find(cwtest::RemoteProgram& program, const char* call) {
  HWND main = program.Main();
  PostMessageA(main, WM_SYSCOMMAND, IDM_FINDCALL, 0);
  HWND box = program.WaitForDialog(kFindCaption);
  if (box == nullptr) return 1;
  cwtest::SetControlText(box, IDC_FIND_TEXT, call);
  const cwtest::RemoteList list(program, GetDlgItem(main, IDC_LIST));
  cwtest::WaitUntil([&] { return !list.Selected().empty() || !cwtest::ControlText(box, IDC_FIND_STATUS).empty(); });
  std::printf("%d\n", list.Selected().empty() ? -1 : list.Selected().front());
  return 0;
}

int Confirm(cwtest::RemoteProgram& program, const char* file, const std::string& zone) {
  PostMessageA(program.Main(), WM_SYSCOMMAND, IDM_CONFIRM_FILE, 0);
  HWND files = program.WaitForDialog(cw::msg::kConfirmFileTitle);
  if (files == nullptr) return 1;
  char path[MAX_PATH * 4] = {};
  GetFullPathNameA(file, sizeof path, path, nullptr);
  cwtest::SetControlText(files, kFileNameBox, path);
  cwtest::Click(files, IDOK);
  HWND report = nullptr;
  // The time zone is asked only while the settings file holds none.
  cwtest::WaitUntil([&] {
    if (program.FindMessageBox() != nullptr) program.AnswerMessageBox(cwtest::kRemoteTimeoutMs, zone == "utc" ? IDNO : IDYES);
    return (report = program.FindDialog(kConfirmReportCaption)) != nullptr;
  }, kSearchTimeoutMs);
  if (report == nullptr) return 1;
  return 0;
}

int Awards(cwtest::RemoteProgram& program) {
  PostMessageA(program.Main(), WM_SYSCOMMAND, IDM_AWARDS, 0);
  HWND window = program.WaitForDialog(kAwardCaption, kSearchTimeoutMs);
  if (window == nullptr) return 1;
  if (!cwtest::WaitUntil([&] { return !cwtest::ControlText(window, IDC_AWARD_DXCC).empty(); }, kSearchTimeoutMs)) {
    return 1;
  }
  for (int id : kAwardSummaryIds) std::printf("%s\n", cwtest::ControlText(window, id).c_str());
  return 0;
}

int Close(cwtest::RemoteProgram& program) {
  HWND main = program.Main();
  // The award window, if up, goes first: the main window waits under it.
  if (HWND awards = program.FindDialog(kAwardCaption)) {
    PostMessageA(awards, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    cwtest::WaitUntil([&] { return program.FindDialog(kAwardCaption) == nullptr; });
  }
  PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  // Rows left ticked: the program asks before it drops them, and the demo
  // has no more use for them.
  cwtest::WaitUntil([&] { return !program.Running() || program.FindOtherDialog() != nullptr; });
  if (program.Running() && program.FindOtherDialog() != nullptr) program.AnswerMessageBox(cwtest::kRemoteTimeoutMs, IDYES);
  return program.WaitForExit() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  cwtest::RemoteProgram program;
  if (!program.AttachToCardWatch(kStartTimeoutMs)) {
    std::fprintf(stderr, "drive_cardwatch: no CardWatch window\n");
    return 1;
  }
  if (command == "wait") return Wait(program);
  if (command == "search" && argc == 3) return Search(program, argv[2]);
  if (command == "tick" && argc >= 3) return Tick(program, argc, argv);
  if (command == "mark" && argc == 3) return Mark(program, argv[2]);
  if (command == "update") return Update(program);
  if (command == "answer" && argc <= 3) return Answer(program, argc == 3 ? argv[2] : "");
  if (command == "undo") return Undo(program);
  if (command == "frame") return Frame(program);
  if (command == "find" && argc == 3) return Find(program, argv[2]);
  if (command == "confirm" && (argc == 3 || argc == 4)) return Confirm(program, argv[2], argc == 4 ? argv[3] : "jst");
  if (command == "awards") return Awards(program);
  if (command == "close") return Close(program);
  return Usage();
}
