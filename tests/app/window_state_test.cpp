// The main window's state between runs, in this process: the settings file
// of the test program written as the dialog closes and read as it opens
// (through the profile API), the place kept on a monitor, and the smallest
// size the window can be dragged to.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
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

// Hand-edited files, hostile ones too: whatever they hold, the window opens
// with its title bar where it can be grabbed.
struct OffScreenCase {
  const char* name;
  std::string text;
};
void PrintTo(const OffScreenCase& c, std::ostream* os) { *os << c.name; }

class OffScreenTest : public WindowStateTest, public ::testing::WithParamInterface<OffScreenCase> {};

TEST_P(OffScreenTest, TitleBarCanBeGrabbed) {
  cwtest::WriteFileBytes(cw::theSettings.Path(), "");
  Open();
  const SIZE size = SizeOf(Window());
  Close();
  cwtest::WriteFileBytes(cw::theSettings.Path(), "[Aplication]\r\n" + GetParam().text + "\r\n");
  Open();
  const RECT window = Window();
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(Dialog(), MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT& work = monitor.rcWork;
  POINT clientTop{0, 0};
  ClientToScreen(Dialog(), &clientTop);
  // The title bar's whole height and at least 40 pixels of its width in the work area.
  EXPECT_GE(window.top, work.top);
  EXPECT_LE(clientTop.y, work.bottom);
  EXPECT_GE(std::min(window.right, work.right) - std::max(window.left, work.left), 40)
      << "title bar at " << window.left << "," << window.top;
  EXPECT_TRUE(IsWindowVisible(Dialog()));
  // Moved, not resized, where the work area holds the window and the file gave no size.
  if (GetParam().text.find("WIDTH") == std::string::npos && size.cx <= work.right - work.left) {
    EXPECT_EQ(SizeOf(window).cx, size.cx);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OffScreenTest,
    ::testing::Values(OffScreenCase{"FarRight", "TOP=30\r\nLEFT=9000"},
                      OffScreenCase{"FarLeftAndUp", "TOP=-5000\r\nLEFT=-7000"},
                      OffScreenCase{"TitleBarAboveTheScreen", "TOP=-300\r\nLEFT=10"},
                      // One pixel of the title bar on the screen's right or bottom edge.
                      OffScreenCase{"OnePixelAtTheRightEdge", "TOP=30\r\nLEFT=1023"},
                      OffScreenCase{"LargestShort", "TOP=32767\r\nLEFT=32767"},
                      OffScreenCase{"TitleBarBelowTheScreen", "TOP=767\r\nLEFT=10"},
                      OffScreenCase{"LargestAndSmallestInt", "TOP=-2147483648\r\nLEFT=2147483647\r\n"
                                                             "WIDTH=2147483647\r\nHIGHT=99999999999"},
                      OffScreenCase{"Texts", "TOP=top\r\nLEFT=-\r\nWIDTH=wide\r\nHIGHT=1e9"},
                      OffScreenCase{"FiveThousandBytes", "TOP=" + std::string(5000, '9') + "\r\nLEFT=-" +
                                                             std::string(5000, '7')},
                      OffScreenCase{"ControlBytes", "TOP=\x01\x02\r\nLEFT=\t-9999\x7f\x1b\r\nWIDTH=\x08"}),
    [](const ::testing::TestParamInfo<OffScreenCase>& info) { return std::string(info.param.name); });

// ---- Windows shutting down ----

TEST_F(WindowStateTest, EndingTheSessionWritesAsAClose) {
  Open();
  const SIZE smallest = Smallest();
  SetWindowPos(Dialog(), nullptr, 130, 90, smallest.cx + 20, smallest.cy + 10, SWP_NOZORDER | SWP_NOACTIVATE);
  ListView_SetColumnWidth(List(), 3, 120);

  // Another program refused: Windows goes on running, and so does the window; nothing is written.
  SendMessageA(Dialog(), WM_ENDSESSION, FALSE, 0);
  EXPECT_EQ(cwtest::ReadFileBytes(cw::theSettings.Path()), kKeptText);

  SendMessageA(Dialog(), WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(Read("LEFT"), "130");
  EXPECT_EQ(Read("TOP"), "90");
  EXPECT_EQ(Read("WIDTH"), std::to_string(smallest.cx + 20));
  EXPECT_EQ(Read("HIGHT"), std::to_string(smallest.cy + 10));
  EXPECT_EQ(Read("COLUMN3"), "120");
  EXPECT_EQ(Read("ORDER"), "0,1,2,3,4,5,6,7,8,9,10,11");
  EXPECT_TRUE(messages_.Texts().empty());
}

// ---- column widths ----

TEST_F(WindowStateTest, WidthsOutOfRangeTakeTheDefaultAndZeroHides) {
  cwtest::WriteFileBytes(cw::theSettings.Path(),
                         "[Aplication]\r\nCOLUMN2=-1\r\nCOLUMN3=-100\r\nCOLUMN4=2000000000\r\nCOLUMN5=0\r\n"
                         "COLUMN6=abc\r\nCOLUMN7=4001\r\nCOLUMN8=4000\r\nCOLUMN9=99999999999\r\n");
  Open();
  // The defaults of COLUMN2, 3, 4, 7 and 9; 0 and "abc" hide a column; 4000 is the widest taken.
  const int expected[kColumns] = {78, 37, 94, 78, 62, 0, 0, 68, 4000, 63, 111, 236};
  for (int column = 0; column < kColumns; ++column) {
    EXPECT_EQ(ListView_GetColumnWidth(List(), column), expected[column]) << "column " << column;
  }
}

// ---- the smallest size ----

TEST_F(WindowStateTest, SmallestSizeShowsTheControlsAndAFewRows) {
  Open();
  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "1");
  SendMessageA(GetDlgItem(Dialog(), IDC_SEARCH), BM_CLICK, 0, 0);
  ASSERT_EQ(ListView_GetItemCount(List()), 3);

  SetWindowPos(Dialog(), nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client{};
  GetClientRect(Dialog(), &client);
  // The start box's label (the first control), the box and the search button.
  for (HWND control : {GetWindow(Dialog(), GW_CHILD), GetDlgItem(Dialog(), IDC_START_RECORD),
                       GetDlgItem(Dialog(), IDC_SEARCH)}) {
    EXPECT_LE(cwtest::RectInParent(control).right, client.right) << "control " << GetDlgCtrlID(control) << " is cut off";
  }
  EXPECT_GE(ListView_GetCountPerPage(List()), 3) << "rows the list shows";
  // Never more than an 800 x 500 client needs.
  EXPECT_LE(client.right, 800);
  EXPECT_LE(client.bottom, 500);
  // The frame stops there when the operator drags it too.
  const SIZE smallest = SizeOf(Window());
  MINMAXINFO limits{};
  SendMessageA(Dialog(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, smallest.cx);
  EXPECT_EQ(limits.ptMinTrackSize.y, smallest.cy);
}

}  // namespace
