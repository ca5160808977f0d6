// Drives a running CardWatch for the demo and screenshot scripts, which have
// no other way to press its buttons:
//   drive_cardwatch wait            waits for the main window, prints "X Y WIDTH HEIGHT"
//   drive_cardwatch search START    types START, presses search, prints the listed count
//   drive_cardwatch find CALL       opens the find box and types CALL into it,
//                                   prints the row selected (-1: none)
//   drive_cardwatch close           ends the program as Esc does
// Exit code 0 on success, 1 when the program did not answer in time.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "remote_dialog.h"
#include "res/resource.h"

namespace {

// The program's first start in a fresh Wine session, and the search of a
// large log, may take a while.
constexpr DWORD kStartTimeoutMs = 30000;
constexpr DWORD kSearchTimeoutMs = 60000;
constexpr char kFindCaption[] = "コール検索";

int Usage() {
  std::fprintf(stderr, "usage: drive_cardwatch wait | search START | find CALL | close\n");
  return 2;
}

int Wait(cwtest::RemoteProgram& program) {
  RECT frame{};
  GetWindowRect(program.Main(), &frame);
  std::printf("%ld %ld %ld %ld\n", frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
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

int Close(cwtest::RemoteProgram& program) {
  HWND main = program.Main();
  PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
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
  if (command == "find" && argc == 3) return Find(program, argv[2]);
  if (command == "close") return Close(program);
  return Usage();
}
