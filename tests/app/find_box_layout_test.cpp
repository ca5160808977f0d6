// The find box's status line holds the longest of its texts whole: a 7-digit
// record number, a date cut at its field's end, and "ほか" with a 7-digit
// count; and the contact Enter ticked, with a long portable call; and so do
// the two lines above it, the contact Enter will tick and the received one. Measured with the control's own font against its width, at the
// display's DPI, and at 144 DPI in a second run of this program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dialog_test_support.h"
#include "findbox/find_call_dialog.h"
#include "qsllist/list_host.h"
#include "qsllist/row_cap.h"
#include "res/messages.h"
#include "res/resource.h"
#include "test_support.h"
#include "unlisted/unlisted_contacts.h"
#include "unlisted/unlisted_status.h"

namespace {

constexpr char kDpiVariable[] = "CARDWATCH_TEST_DPI";
constexpr int kTestDpi = 144;
constexpr int kMoreContacts = 1000000;  // "ほか1000000件"
constexpr int kLatestRecord = 9999999;
constexpr char kLongestDate[] = "2026.12.1";  // a date cell is at most 9 bytes
constexpr DWORD kChildTimeoutMs = 120000;

// What the box sees of a main window: the owner, its list and what the search kept.
class BoxHost : public cw::CQslListHost {
 public:
  BoxHost(HWND owner, cw::CListView& list, cw::CUnlistedContacts& contacts)
      : owner_(owner), list_(list), contacts_(contacts) {}
  HWND Window() const override { return owner_; }
  cw::CListView& List() override { return list_; }
  std::string StartText() override { return std::string(); }
  void SetStartText(const std::string&) override {}
  std::string MarkText() override { return std::string(); }
  std::string ShownCountText() override { return std::string(); }
  void SetShownCountText(const std::string&) override {}
  bool HideNChecked() override { return true; }
  cw::CUnlistedContacts* Unlisted() override { return &contacts_; }

 private:
  HWND owner_;
  cw::CListView& list_;
  cw::CUnlistedContacts& contacts_;
};

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// The width the text takes in the control's font, and the control's own.
bool Fits(HWND control, const std::string& text, std::string* why) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  RECT client{};
  GetClientRect(control, &client);
  *why = "text " + std::to_string(extent.cx) + " px, control " + std::to_string(client.right) + " px at " +
         std::to_string(ScreenDpi()) + " DPI";
  return extent.cx <= client.right;
}

TEST(FindBoxLayout, StatusLineHoldsTheLongestTextsWhole) {
  const char* wanted = std::getenv(kDpiVariable);
  if (wanted != nullptr) {
    // As the program does once it declares itself DPI-aware: no scaling by the
    // system. The call is newer than the Windows the build targets.
    using SetAwareFn = BOOL(WINAPI*)();
    const auto setAware = reinterpret_cast<SetAwareFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetProcessDPIAware")));
    ASSERT_NE(setAware, nullptr);
    setAware();
    ASSERT_EQ(ScreenDpi(), std::atoi(wanted)) << "the display's DPI was not taken from the registry";
  }
  cwtest::InitListViewClass();
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, instance, nullptr);
  ASSERT_NE(owner, nullptr) << GetLastError();
  HWND listWindow = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 600, 400, owner, nullptr,
                                    instance, nullptr);
  cw::CListView list(listWindow);

  // The latest of a million and one received contacts of one call, and a
  // search that read 7-digit records.
  cw::CUnlistedContacts contacts;
  for (int i = kMoreContacts; i >= 0; --i) contacts.Keep("JA1ABC", kLatestRecord - i, kLongestDate, '*');
  contacts.Keep("JR2NNN", kLatestRecord, kLongestDate, cw::CUnlistedContacts::kNMarked);
  contacts.Read(kLatestRecord - kMoreContacts - 1, kLatestRecord, false);

  BoxHost host(owner, list, contacts);
  cw::CFindCallDlg box;
  ASSERT_TRUE(box.Open(host));
  HWND status = GetDlgItem(box.Handle(), IDC_FIND_STATUS);
  const struct Case {
    const char* typed;
    std::string status;
  } cases[] = {
      {"JA1ABC", "受領済みです（No 9999999  2026.12.1  マーク*）ほか1000000件"},
      {"JR2NNN", "Nマークの交信です（No 9999999  2026.12.1）"},
      {"7K4NIL", "検索した範囲にありません（No 8999998～9999999 を検索）"},
  };
  for (const Case& c : cases) {
    SetDlgItemTextA(box.Handle(), IDC_FIND_TEXT, c.typed);
    ASSERT_EQ(cwtest::DialogItemText(box.Handle(), IDC_FIND_STATUS), c.status);
    std::string why;
    EXPECT_TRUE(Fits(status, c.status, &why)) << c.status << ": " << why;
  }
  // Enter's text for a long portable call of a 7-digit record, a cut date, a
  // 5-digit band and 5000 rows ticked.
  char ticked[256];
  std::snprintf(ticked, sizeof ticked, cw::msg::kContactTickedPattern, "VP2V/JA1ABC/P", "9999999", kLongestDate,
                "10368", cw::kRowCap);
  std::string why;
  EXPECT_TRUE(Fits(status, ticked, &why)) << ticked << ": " << why;
  // The lines under the edit box: the contact Enter will tick (a 7-digit
  // record, a cut date, a 5-digit band) and the station's received contacts.
  char next[256];
  std::snprintf(next, sizeof next, cw::msg::kNextTickPattern, kLatestRecord, kLongestDate, "2359", "10368");
  EXPECT_TRUE(Fits(GetDlgItem(box.Handle(), IDC_FIND_NEXT_TICK), next, &why)) << next << ": " << why;
  const std::string received = cw::StationReceivedText(contacts, "JA1ABC");
  EXPECT_EQ(received, "この局の受領済み: No 9999999（2026.12.1 マーク*）ほか1000000件");
  EXPECT_TRUE(Fits(GetDlgItem(box.Handle(), IDC_FIND_RECEIVED), received, &why)) << received << ": " << why;
  box.DestroyWindow();
  DestroyWindow(owner);
}

// The display's DPI, as Wine keeps it: set for the second run, put back after.
class LogPixels {
 public:
  LogPixels() {
    RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key_,
                    nullptr);
    DWORD size = sizeof old_;
    had_ = RegQueryValueExA(key_, kValue, nullptr, nullptr, reinterpret_cast<BYTE*>(&old_), &size) == ERROR_SUCCESS;
  }
  ~LogPixels() {
    if (had_) {
      RegSetValueExA(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_), sizeof old_);
    } else {
      RegDeleteValueA(key_, kValue);
    }
    RegCloseKey(key_);
  }
  bool Set(DWORD dpi) {
    return RegSetValueExA(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) ==
           ERROR_SUCCESS;
  }

 private:
  static constexpr char kValue[] = "LogPixels";
  HKEY key_ = nullptr;
  DWORD old_ = 0;
  bool had_ = false;
};

TEST(FindBoxLayout, StatusLineHoldsTheLongestTextsAt144Dpi) {
  if (std::getenv(kDpiVariable) != nullptr) GTEST_SKIP() << "the second run itself";
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string command = std::string("\"") + program + "\" --gtest_filter=FindBoxLayout.StatusLineHoldsTheLongestTextsWhole";
  DWORD exitCode = 1;
  {
    LogPixels logPixels;
    ASSERT_TRUE(logPixels.Set(kTestDpi));
    SetEnvironmentVariableA(kDpiVariable, std::to_string(kTestDpi).c_str());
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                        &process);
    SetEnvironmentVariableA(kDpiVariable, nullptr);
    ASSERT_TRUE(started);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, kChildTimeoutMs), WAIT_OBJECT_0);
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  EXPECT_EQ(exitCode, 0u) << "the run at " << kTestDpi << " DPI failed: its output above says why";
}

}  // namespace
