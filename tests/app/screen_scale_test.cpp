// The real CardWatch.exe on a screen at 100% and at 150% (96 and 144 DPI):
// it declares itself DPI-aware, and scales its pixel figures (the column
// widths of the settings file, the list's place below the controls) itself.
//
// Wine takes the system DPI from HKCU\Control Panel\Desktop\LogPixels once,
// as each process starts; the value is set for the start of the program under
// test only and restored at once, so no other program starts at 144 DPI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remote_dialog.h"
#include "res/resource.h"
#include "test_support.h"

namespace {

using cwtest::RemoteList;

constexpr int kBaseDpi = 96;
constexpr int kColumns = 12;
// The column widths of the settings file, and the defaults of the others.
constexpr char kSettings[] = "[Aplication]\r\nCOLUMN0=80\r\nCOLUMN2=150\r\nCOLUMN11=200\r\n";
constexpr int kWidthsAt96[kColumns] = {80, 37, 150, 78, 62, 40, 40, 68, 45, 63, 111, 200};
// The list's top at 96 DPI.
constexpr int kListTopAt96 = 60;
// DPI_AWARENESS_PER_MONITOR_AWARE
constexpr int kPerMonitorAware = 2;
constexpr int kContacts = 40;

// The system DPI Wine gives the next process it starts, and back to what it was.
class SystemDpiForNextStart {
 public:
  explicit SystemDpiForNextStart(DWORD dpi) {
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                        &key_, nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    DWORD size = sizeof previous_;
    DWORD type = 0;
    hadValue_ = RegQueryValueExA(key_, kValue, nullptr, &type, reinterpret_cast<BYTE*>(&previous_), &size) ==
                    ERROR_SUCCESS &&
                type == REG_DWORD;
    set_ = RegSetValueExA(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) == ERROR_SUCCESS;
  }
  ~SystemDpiForNextStart() { Restore(); }
  SystemDpiForNextStart(const SystemDpiForNextStart&) = delete;
  SystemDpiForNextStart& operator=(const SystemDpiForNextStart&) = delete;

  bool Set() const { return set_; }
  void Restore() {
    if (key_ == nullptr) return;
    if (hadValue_) {
      RegSetValueExA(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous_), sizeof previous_);
    } else {
      RegDeleteValueA(key_, kValue);
    }
    RegCloseKey(key_);
    key_ = nullptr;
  }

 private:
  static constexpr char kDesktopKey[] = "Control Panel\\Desktop";
  static constexpr char kValue[] = "LogPixels";
  HKEY key_ = nullptr;
  DWORD previous_ = 0;
  bool hadValue_ = false;
  bool set_ = false;
};

template <class Proc>
Proc UserFunction(const char* name) {
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

// A control's rectangle in the client area of the dialog that holds it (any process).
RECT RectInDialog(HWND dialog, HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

class ScreenScaleTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    folder_.CopyFromBin("CardWatch.exe");
    folder_.CopyFromBin();
    std::vector<cwtest::LogLine> log;
    for (int i = 0; i < kContacts; ++i) log.push_back(cwtest::Contact("JA1X" + std::to_string(i), "J  "));
    cwtest::WriteLog(log);
    cwtest::WriteFileBytes(folder_.File("CardWatch.ini"), kSettings);
    SystemDpiForNextStart dpi(static_cast<DWORD>(GetParam()));
    ASSERT_TRUE(dpi.Set());
    ASSERT_TRUE(program_.StartCardWatch(folder_.Path()));
  }
  HWND Main() const { return program_.Main(); }
  RemoteList List() const { return RemoteList(program_, GetDlgItem(Main(), IDC_LIST)); }
  // The size the window takes when asked for 1 x 1: as small as it goes.
  SIZE Smallest() const {
    SetWindowPos(Main(), nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT window{};
    GetWindowRect(Main(), &window);
    return SIZE{window.right - window.left, window.bottom - window.top};
  }

  cwtest::ScratchFolder folder_;
  cwtest::RemoteProgram program_;
};

TEST_P(ScreenScaleTest, ProgramCarriesItsManifestAndIsDpiAware) {
  // The manifest the loader reads at process start (type RT_MANIFEST, id 1).
  HMODULE program = LoadLibraryExA(folder_.File("CardWatch.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr);
  HRSRC manifest = FindResourceExA(program, MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1),
                                   MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
  const char* text = manifest != nullptr ? static_cast<const char*>(LockResource(LoadResource(program, manifest))) : nullptr;
  ASSERT_NE(text, nullptr);
  EXPECT_NE(std::string(text, SizeofResource(program, manifest)).find("PerMonitorV2, System"), std::string::npos);
  FreeLibrary(program);

  // Its window is per-monitor DPI-aware (Windows 10 1607 on, Wine; looked up).
  using WindowContext = void*(WINAPI*)(HWND);
  using AwarenessOf = int(WINAPI*)(void*);
  const auto windowContext = UserFunction<WindowContext>("GetWindowDpiAwarenessContext");
  const auto awarenessOf = UserFunction<AwarenessOf>("GetAwarenessFromDpiAwarenessContext");
  if (windowContext == nullptr || awarenessOf == nullptr) GTEST_SKIP() << "this system's user32 knows no DPI awareness";
  EXPECT_EQ(awarenessOf(windowContext(Main())), kPerMonitorAware);
}

TEST_P(ScreenScaleTest, ColumnsAndTheFilledListScaleWithTheScreen) {
  const int dpi = GetParam();
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", std::to_string(kContacts)));
  ASSERT_EQ(List().Count(), kContacts);
  for (int column = 0; column < kColumns; ++column) {
    EXPECT_EQ(List().ColumnWidth(column), MulDiv(kWidthsAt96[column], dpi, kBaseDpi)) << "column " << column;
  }
  if (dpi == kBaseDpi) {
    EXPECT_EQ(List().ColumnWidth(2), 150) << "at 100% exactly the file's figure";
  }

  // The list fills the client area below the row of controls, at two sizes of
  // the window: taller than the smallest, and as small as it goes (asked for
  // 1 x 1), where the start box, the search button and a few rows of the list
  // still show.
  const SIZE smallestSize = Smallest();
  const SIZE taller{smallestSize.cx, smallestSize.cy + MulDiv(100, dpi, kBaseDpi)};
  for (const SIZE size : {taller, SIZE{1, 1}}) {
    const bool smallest = size.cx == 1;
    SetWindowPos(Main(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT area{};
    RECT list{};
    // The program lays the list out as its window takes the new size. (Wine
    // may map the size this program asks for between its DPI and the
    // window's: the size taken is the one checked.)
    const bool laidOut = cwtest::WaitUntil([&] {
      RECT window{};
      GetWindowRect(Main(), &window);
      GetClientRect(Main(), &area);
      list = RectInDialog(Main(), List().Handle());
      const bool sized = smallest ? window.right - window.left == smallestSize.cx &&
                                        window.bottom - window.top == smallestSize.cy
                                  : window.bottom - window.top > smallestSize.cy;
      return sized && list.bottom == area.bottom && list.right == area.right;
    });
    EXPECT_TRUE(laidOut) << "list " << list.right << "x" << list.bottom << " in " << area.right << "x" << area.bottom;
    EXPECT_EQ(list.left, 0);
    EXPECT_EQ(list.top, MulDiv(kListTopAt96, dpi, kBaseDpi));
    // Below every control of the row, which the dialog's font makes as much
    // larger; at the smallest size, the start box and the search button not
    // cut off at the right.
    for (int id : {IDC_START_RECORD, IDC_SEARCH, IDC_HIDE_N, IDC_SHOWN_COUNT, IDC_RECEIPT_MARK, IDC_UPDATE}) {
      const RECT control = RectInDialog(Main(), GetDlgItem(Main(), id));
      EXPECT_LE(control.bottom, list.top) << "control " << id;
      if (smallest && (id == IDC_START_RECORD || id == IDC_SEARCH)) {
        EXPECT_LE(control.right, area.right) << "control " << id;
      }
    }
    if (smallest) {
      EXPECT_GE(SendMessageA(List().Handle(), LVM_GETCOUNTPERPAGE, 0, 0), 3) << "rows the list shows";
    }
  }
}

// The window as the operator leaves it (place, size, a widened column, the
// columns dragged into another order) comes back at the next start on the
// same screen; the file holds the figures at 96 DPI. At 150% a size in the
// file is the nearest whole pixel at 96 DPI: it comes back within a pixel.
TEST_P(ScreenScaleTest, WindowAndColumnsComeBackAfterARestart) {
  const int dpi = GetParam();
  const auto scaled = [dpi](int at96) { return MulDiv(at96, dpi, kBaseDpi); };
  const auto at96 = [dpi](int pixels) { return MulDiv(pixels, kBaseDpi, dpi); };
  const SIZE smallest = Smallest();
  SetWindowPos(Main(), nullptr, scaled(40), scaled(30), smallest.cx, smallest.cy + scaled(100),
               SWP_NOZORDER | SWP_NOACTIVATE);
  // Where the window is now is where the operator left it (Wine may map the
  // place this program asks for between its DPI and the window's).
  RECT left{};
  GetWindowRect(Main(), &left);
  SendMessageA(List().Handle(), LVM_SETCOLUMNWIDTH, 10, scaled(160));
  const std::vector<int> dragged{2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 11, 10};
  ASSERT_TRUE(List().SetColumnOrder(dragged));
  ASSERT_TRUE(program_.Close());

  const std::string settings = folder_.File("CardWatch.ini");
  const auto read = [&settings](const char* key) {
    char text[64] = {};
    GetPrivateProfileStringA("Aplication", key, "", text, sizeof text, settings.c_str());
    return std::string(text);
  };
  // The place as it is on the screen; the size at 96 DPI.
  EXPECT_EQ(read("TOP"), std::to_string(left.top));
  EXPECT_EQ(read("LEFT"), std::to_string(left.left));
  EXPECT_EQ(read("WIDTH"), std::to_string(at96(left.right - left.left)));
  EXPECT_EQ(read("HIGHT"), std::to_string(at96(left.bottom - left.top)));
  std::vector<int> widths(std::begin(kWidthsAt96), std::end(kWidthsAt96));
  widths[10] = 160;
  for (int column = 0; column < kColumns; ++column) {
    const std::string key = "COLUMN" + std::to_string(column);
    EXPECT_EQ(read(key.c_str()), std::to_string(widths[static_cast<std::size_t>(column)])) << key;
  }
  EXPECT_EQ(read("ORDER"), "2,0,1,3,4,5,6,7,8,9,11,10");

  SystemDpiForNextStart sameScreen(static_cast<DWORD>(dpi));
  cwtest::RemoteProgram again;
  ASSERT_TRUE(again.StartCardWatch(folder_.Path()));
  sameScreen.Restore();
  RECT back{};
  GetWindowRect(again.Main(), &back);
  EXPECT_EQ(back.left, left.left);
  EXPECT_EQ(back.top, left.top);
  EXPECT_NEAR(back.right - back.left, left.right - left.left, dpi == kBaseDpi ? 0 : 1);
  EXPECT_NEAR(back.bottom - back.top, left.bottom - left.top, dpi == kBaseDpi ? 0 : 1);
  const RemoteList list(again, GetDlgItem(again.Main(), IDC_LIST));
  for (int column = 0; column < kColumns; ++column) {
    EXPECT_EQ(list.ColumnWidth(column), scaled(widths[static_cast<std::size_t>(column)])) << "column " << column;
  }
  EXPECT_EQ(list.ColumnOrder(), dragged);
}

// An operator narrows the window to sit beside ORIVEL: a client of 800 x 500
// at 100% (900 x 600 at 150%, as the virtual screen holds no more) puts the
// list right below the row of controls, filling the rest.
TEST_P(ScreenScaleTest, NarrowClientTakesTheListBelowTheRow) {
  const int dpi = GetParam();
  const SIZE client = dpi == kBaseDpi ? SIZE{800, 500} : SIZE{900, 600};
  RECT window{};
  RECT area{};
  GetWindowRect(Main(), &window);
  GetClientRect(Main(), &area);
  const SIZE frame{(window.right - window.left) - area.right, (window.bottom - window.top) - area.bottom};
  const auto askSize = [&] {
    SetWindowPos(Main(), nullptr, 0, 0, frame.cx + client.cx, frame.cy + client.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  askSize();
  RECT list{};
  const bool laidOut = cwtest::WaitUntil([&] {
    GetClientRect(Main(), &area);
    // Under a loaded X server the display's late answer to an earlier move
    // can still take the size back: ask again until the size holds.
    if (area.right != client.cx || area.bottom != client.cy) {
      askSize();
      GetClientRect(Main(), &area);
    }
    list = RectInDialog(Main(), List().Handle());
    return area.right == client.cx && area.bottom == client.cy && list.bottom == area.bottom;
  });
  ASSERT_TRUE(laidOut) << "client " << area.right << "x" << area.bottom;
  const int top = MulDiv(kListTopAt96, dpi, kBaseDpi);
  EXPECT_EQ(list.left, 0);
  EXPECT_EQ(list.top, top);
  EXPECT_EQ(list.right - list.left, client.cx);
  EXPECT_EQ(list.bottom - list.top, client.cy - top);
}

INSTANTIATE_TEST_SUITE_P(Dpi, ScreenScaleTest, ::testing::Values(96, 144),
                         [](const ::testing::TestParamInfo<int>& info) { return "At" + std::to_string(info.param); });

}  // namespace
