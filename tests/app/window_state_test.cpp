// The main window's state between runs, in this process: the settings file
// of the test program written as the dialog closes and read as it opens
// (through the profile API), the place kept on a monitor, and the smallest
// size the window can be dragged to.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "dialog_test_support.h"
#include "res/resource.h"
#include "settings/ini_settings.h"
#include "test_support.h"

namespace {

constexpr int kColumns = 12;
constexpr char kSection[] = "Aplication";
// A file an operator keeps: a comment, another key (one the window does not
// act on), another section.
constexpr char kKeptText[] =
    "; 手で書いたコメント\r\n[Aplication]\r\nMAX=2000\r\nCOLUMN0=70\r\n[List]\r\nSTOP=5\r\n";
const std::vector<int> kDragged{2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 11, 10};
const std::vector<int> kIdentity{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr char kDraggedText[] = "2,0,1,3,4,5,6,7,8,9,11,10";

std::string Read(const char* key, const char* section = kSection) {
  char text[256] = {};
  GetPrivateProfileStringA(section, key, "<none>", text, sizeof text, cw::theSettings.Path());
  return text;
}

SIZE SizeOf(const RECT& rect) { return SIZE{rect.right - rect.left, rect.bottom - rect.top}; }

class WindowStateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cwtest::InitListViewClass(); }

  void Open() {
    folder_.CopyFromBin();
    cwtest::WriteLog({cwtest::Contact("JA1AAA", "J  "), cwtest::Contact("JA1BBB", "J  "),
                      cwtest::Contact("JA1CCC", "J  ")});
    ASSERT_TRUE(dialog_.Create());
  }
  // Closes the dialog as the operator does (Esc or the close box: IDCANCEL).
  void Close() {
    HWND dialog = Dialog();
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    cwtest::PumpPending();
    ASSERT_FALSE(IsWindow(dialog));
  }

  HWND Dialog() const { return dialog_.Handle(); }
  HWND List() const { return GetDlgItem(Dialog(), IDC_LIST); }
  RECT Window() const {
    RECT rect{};
    GetWindowRect(Dialog(), &rect);
    return rect;
  }
  // The size the window takes when dragged as small as it goes.
  SIZE Smallest() {
    const RECT before = Window();
    SetWindowPos(Dialog(), nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const SIZE smallest = SizeOf(Window());
    SetWindowPos(Dialog(), nullptr, before.left, before.top, before.right - before.left, before.bottom - before.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return smallest;
  }
  std::vector<int> Order() const {
    std::vector<int> order(kColumns);
    ListView_GetColumnOrderArray(List(), kColumns, order.data());
    return order;
  }

  cwtest::ScratchFolder folder_;
  cwtest::MessageCapture messages_;
  // The test program's own settings file, removed at the end (written or not).
  cwtest::TestSettingsFile settings_{kKeptText};
  CCardWatchDlg dialog_;  // last: its window goes before the file and the folder do
};

// ---- written on close ----

enum class Unwritable { kNo, kLocked, kFolder };

struct CloseCase {
  const char* name;
  int show;  // how the window is when it closes
  Unwritable unwritable;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class WrittenOnCloseTest : public WindowStateTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(WrittenOnCloseTest, NormalPlaceWidthsAndOrder) {
  const CloseCase& c = GetParam();
  Open();
  const SIZE smallest = Smallest();
  const RECT normal{120, 80, 120 + smallest.cx + 40, 80 + smallest.cy + 60};
  SetWindowPos(Dialog(), nullptr, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ListView_SetColumnWidth(List(), 2, 150);
  ListView_SetColumnWidth(List(), 10, 200);
  std::vector<int> order = kDragged;
  ASSERT_TRUE(ListView_SetColumnOrderArray(List(), kColumns, order.data()));
  ShowWindow(Dialog(), c.show);
  ASSERT_EQ(IsZoomed(Dialog()) != FALSE, c.show == SW_MAXIMIZE);
  ASSERT_EQ(IsIconic(Dialog()) != FALSE, c.show == SW_MINIMIZE);

  const std::string path = cw::theSettings.Path();
  HANDLE locked = INVALID_HANDLE_VALUE;
  if (c.unwritable == Unwritable::kLocked) {
    locked = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  } else if (c.unwritable == Unwritable::kFolder) {
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
  }
  Close();
  EXPECT_TRUE(messages_.Texts().empty()) << messages_.Texts().front();

  if (c.unwritable == Unwritable::kLocked) {
    CloseHandle(locked);
    EXPECT_EQ(cwtest::ReadFileBytes(path), kKeptText);
    return;
  }
  if (c.unwritable == Unwritable::kFolder) {
    EXPECT_TRUE(RemoveDirectoryA(path.c_str()));
    return;
  }
  EXPECT_EQ(Read("TOP"), std::to_string(normal.top));
  EXPECT_EQ(Read("LEFT"), std::to_string(normal.left));
  EXPECT_EQ(Read("WIDTH"), std::to_string(normal.right - normal.left));
  EXPECT_EQ(Read("HIGHT"), std::to_string(normal.bottom - normal.top));
  const int widths[kColumns] = {70, 37, 150, 78, 62, 40, 40, 68, 45, 63, 200, 236};
  for (int column = 0; column < kColumns; ++column) {
    const std::string key = "COLUMN" + std::to_string(column);
    EXPECT_EQ(Read(key.c_str()), std::to_string(widths[column])) << key;
  }
  EXPECT_EQ(Read("ORDER"), kDraggedText);
  // What was there stays.
  EXPECT_EQ(Read("MAX"), "2000");
  EXPECT_EQ(Read("STOP", "List"), "5");
  EXPECT_EQ(cwtest::ReadFileBytes(path).rfind("; 手で書いたコメント\r\n[Aplication]\r\n", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrittenOnCloseTest,
    ::testing::Values(CloseCase{"Normal", SW_SHOWNORMAL, Unwritable::kNo},
                      CloseCase{"Maximised", SW_MAXIMIZE, Unwritable::kNo},
                      CloseCase{"Minimised", SW_MINIMIZE, Unwritable::kNo},
                      CloseCase{"LockedFile", SW_SHOWNORMAL, Unwritable::kLocked},
                      CloseCase{"FolderInItsPlace", SW_SHOWNORMAL, Unwritable::kFolder}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(WindowStateTest, EveryWayOfClosingWrites) {
  for (const UINT close : {WM_CLOSE, WM_KEYDOWN}) {
    SCOPED_TRACE(close == WM_CLOSE ? "close box" : "Esc");
    cwtest::WriteFileBytes(cw::theSettings.Path(), kKeptText);
    Open();
    HWND dialog = Dialog();
    const SIZE size = SizeOf(Window());
    if (close == WM_CLOSE) {
      SendMessageA(dialog, WM_CLOSE, 0, 0);
    } else {
      MSG key{GetDlgItem(dialog, IDC_START_RECORD), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
      ASSERT_TRUE(IsDialogMessageA(dialog, &key));
    }
    cwtest::PumpPending();
    ASSERT_FALSE(IsWindow(dialog));
    EXPECT_EQ(Read("WIDTH"), std::to_string(size.cx));
    EXPECT_EQ(Read("HIGHT"), std::to_string(size.cy));
    EXPECT_EQ(Read("ORDER"), "0,1,2,3,4,5,6,7,8,9,10,11");
  }
}

TEST_F(WindowStateTest, DestroyedWithoutClosingWritesNothing) {
  // A window taken down by its owner (or a killed program) has not been closed by the operator.
  Open();
  dialog_.DestroyWindow();
  EXPECT_EQ(cwtest::ReadFileBytes(cw::theSettings.Path()), kKeptText);
}

// ---- read on start ----

TEST_F(WindowStateTest, PlaceSizeAndOrderComeBack) {
  Open();
  const SIZE smallest = Smallest();
  Close();
  const SIZE size{smallest.cx + 50, smallest.cy + 30};
  cwtest::WriteFileBytes(cw::theSettings.Path(), "[Aplication]\r\nTOP=70\r\nLEFT=110\r\nWIDTH=" +
                                                     std::to_string(size.cx) + "\r\nHIGHT=" + std::to_string(size.cy) +
                                                     "\r\nORDER=" + kDraggedText + "\r\n");
  Open();
  const RECT window = Window();
  EXPECT_EQ(window.left, 110);
  EXPECT_EQ(window.top, 70);
  EXPECT_EQ(SizeOf(window).cx, size.cx);
  EXPECT_EQ(SizeOf(window).cy, size.cy);
  EXPECT_EQ(Order(), kDragged);
  EXPECT_TRUE(IsWindowVisible(Dialog()));
  EXPECT_FALSE(IsZoomed(Dialog()));
}

TEST_F(WindowStateTest, MissingKeysKeepTheTemplatePlaceAndABadOrderIsIgnoredWhole) {
  cwtest::WriteFileBytes(cw::theSettings.Path(), "");
  Open();
  const RECT templatePlace = Window();
  Close();
  cwtest::WriteFileBytes(cw::theSettings.Path(),
                         "[Aplication]\r\nWIDTH=" + std::to_string(SizeOf(templatePlace).cx + 20) +
                             "\r\nORDER=0,1,2,3,4,5,6,7,8,9,10,10\r\n");
  Open();
  const RECT window = Window();
  EXPECT_EQ(window.left, templatePlace.left);
  EXPECT_EQ(window.top, templatePlace.top);
  EXPECT_EQ(SizeOf(window).cx, SizeOf(templatePlace).cx + 20);
  EXPECT_EQ(SizeOf(window).cy, SizeOf(templatePlace).cy);
  EXPECT_EQ(Order(), kIdentity);
}

struct OffScreenCase {
  const char* name;
  const char* text;
};
void PrintTo(const OffScreenCase& c, std::ostream* os) { *os << c.name; }

class OffScreenTest : public WindowStateTest, public ::testing::WithParamInterface<OffScreenCase> {};

TEST_P(OffScreenTest, MovesOntoTheMonitorWithItsSize) {
  cwtest::WriteFileBytes(cw::theSettings.Path(), "");
  Open();
  const SIZE size = SizeOf(Window());
  Close();
  cwtest::WriteFileBytes(cw::theSettings.Path(), GetParam().text);
  Open();
  const RECT window = Window();
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(Dialog(), MONITOR_DEFAULTTONEAREST), &monitor));
  POINT clientTop{0, 0};
  ClientToScreen(Dialog(), &clientTop);
  const RECT titleBar{window.left, window.top, window.right, clientTop.y};
  RECT shown{};
  EXPECT_TRUE(IntersectRect(&shown, &titleBar, &monitor.rcMonitor))
      << "title bar at " << window.left << "," << window.top;
  EXPECT_GE(window.top, monitor.rcWork.top);
  // Moved, not resized, where the work area holds the window.
  if (size.cx <= monitor.rcWork.right - monitor.rcWork.left) {
    EXPECT_EQ(SizeOf(window).cx, size.cx);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OffScreenTest,
    ::testing::Values(OffScreenCase{"FarRight", "[Aplication]\r\nTOP=30\r\nLEFT=9000\r\n"},
                      OffScreenCase{"FarLeftAndUp", "[Aplication]\r\nTOP=-5000\r\nLEFT=-7000\r\n"},
                      OffScreenCase{"TitleBarAboveTheScreen", "[Aplication]\r\nTOP=-300\r\nLEFT=10\r\n"}),
    [](const ::testing::TestParamInfo<OffScreenCase>& info) { return std::string(info.param.name); });

// ---- the smallest size ----

TEST_F(WindowStateTest, SmallestSizeShowsTheControlsAndAFewRows) {
  Open();
  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "1");
  SendMessageA(GetDlgItem(Dialog(), IDC_SEARCH), BM_CLICK, 0, 0);
  ASSERT_EQ(ListView_GetItemCount(List()), 3);

  SetWindowPos(Dialog(), nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client{};
  GetClientRect(Dialog(), &client);
  for (int id : {IDC_START_RECORD, IDC_SEARCH, IDC_HIDE_N, IDC_SHOWN_COUNT, IDC_RECEIPT_MARK, IDC_UPDATE}) {
    const RECT control = cwtest::RectInParent(GetDlgItem(Dialog(), id));
    EXPECT_LE(control.right, client.right) << "control " << id << " is cut off";
  }
  EXPECT_GE(ListView_GetCountPerPage(List()), 3) << "rows the list shows";
  // The frame stops there when the operator drags it too.
  const SIZE smallest = SizeOf(Window());
  MINMAXINFO limits{};
  SendMessageA(Dialog(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, smallest.cx);
  EXPECT_EQ(limits.ptMinTrackSize.y, smallest.cy);
}

}  // namespace
