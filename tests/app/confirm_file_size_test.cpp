// A confirmation file too large to read whole, with the real CardWatch.exe:
// the file is sparse, so its 2 GB cost no disk and no time.
#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

#include <string>

#include "remote_dialog.h"
#include "res/messages.h"
#include "res/resource.h"
#include "test_support.h"

namespace {

// The explorer-style file dialog's file name box (cmb13 of its template).
constexpr int kFileNameBox = 0x047C;
constexpr long long kTwoGigabytes = 1LL << 31;

// A file of size bytes that holds none: its end is set, nothing written.
bool MakeSparseFile(const std::string& path, long long size) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD returned = 0;
  DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);  // where the system has it
  LARGE_INTEGER end{};
  end.QuadPart = size;
  const bool ok = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  return ok;
}

TEST(ConfirmFileSize, AFileOfTwoGigabytesSaysItIsTooLargeAndTicksNothing) {
  cwtest::ScratchFolder folder;
  folder.CopyFromBin("CardWatch.exe");
  folder.CopyFromBin();
  cwtest::WriteLog({cwtest::Contact("JA1ABC", "   ")});
  cwtest::WriteFileBytes(folder.File("CardWatch.ini"), "[Aplication]\r\nLOGTZ=UTC\r\n");
  const std::string huge = folder.File("huge.adi");
  ASSERT_TRUE(MakeSparseFile(huge, kTwoGigabytes));

  cwtest::RemoteProgram program;
  ASSERT_TRUE(program.StartCardWatch(folder.Path()));
  const HWND main = program.Main();
  const cwtest::RemoteList list(program, GetDlgItem(main, IDC_LIST));
  cwtest::SetControlText(main, IDC_START_RECORD, "1");
  cwtest::Click(main, IDC_SEARCH);
  ASSERT_TRUE(cwtest::WaitUntil([&] { return list.Count() == 1; }));

  PostMessageA(main, WM_SYSCOMMAND, IDM_CONFIRM_FILE, 0);
  const HWND files = program.WaitForDialog(cw::msg::kConfirmFileTitle);
  ASSERT_NE(files, nullptr);
  cwtest::SetControlText(files, kFileNameBox, huge);
  cwtest::Click(files, IDOK);
  EXPECT_EQ(cw::msg::kConfirmFileTooLarge, program.AnswerMessageBox());
  EXPECT_TRUE(list.TickedRows().empty());
  DeleteFileA(huge.c_str());
}

}  // namespace
