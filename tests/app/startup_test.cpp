// Start-up through the application object, in this process: the same path
// WinMain takes, with a timer inside the modal loop standing in for the operator.
#include <gtest/gtest.h>

#include "app/application.h"
#include "dialog_test_support.h"
#include "framework/dialog.h"
#include "res/resource.h"
#include "test_support.h"

namespace {

constexpr char kMainCaption[] = "CardWatch ver 2.3  by Wendaro";

struct MainSeen {
  int shown = 0;
  bool visible = false;
  bool isMainWindow = false;
  std::string startText;
};
MainSeen g_main;

// Notes what the running dialog looks like, then presses Esc's command.
void CALLBACK EndMainWhenShown(HWND, UINT, UINT_PTR, DWORD) {
  HWND main = FindWindowA("#32770", kMainCaption);
  if (main == nullptr || GetWindowThreadProcessId(main, nullptr) != GetCurrentThreadId()) return;
  if (!IsWindowVisible(main)) return;
  ++g_main.shown;
  g_main.visible = true;
  g_main.isMainWindow = theApp.m_pMainWnd != nullptr && theApp.m_pMainWnd->Handle() == main;
  g_main.startText = cwtest::DialogItemText(main, IDC_START_RECORD);
  PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

TEST(StartUp, TheApplicationObjectIsTheCurrentOne) {
  EXPECT_EQ(cw::CWinAppBase::Current(), &theApp);
}

TEST(StartUp, RunsTheMainDialogModallyThenEnds) {
  cwtest::InitListViewClass();
  cwtest::ScratchFolder folder;
  folder.CopyFromBin();
  cwtest::WriteLog({cwtest::Contact("JA1AAA", "J  "), cwtest::Contact("JA1BBB", "J  ")});
  cwtest::MessageCapture messages;
  // Closing writes the window's state into the test program's settings file: none is left behind.
  cwtest::TestSettingsFile settings("");
  g_main = MainSeen{};

  const UINT_PTR timer = SetTimer(nullptr, 0, 20, EndMainWhenShown);
  const int exitCode = cw::RunApplication(GetModuleHandleA(nullptr));
  KillTimer(nullptr, timer);

  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(g_main.shown, 1);
  EXPECT_TRUE(g_main.visible);
  EXPECT_TRUE(g_main.isMainWindow);
  EXPECT_EQ(g_main.startText, "2");
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);  // the dialog object is gone with InitInstance
  EXPECT_EQ(FindWindowA("#32770", kMainCaption), nullptr);
}

}  // namespace
