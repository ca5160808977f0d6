// The main dialog in this process, created modeless from the real template
// and driven with messages; message boxes are captured.
#include <windows.h>
#include <imm.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "dpi/window_dpi.h"
#include "hostlog/library_place.h"
#include "hostfolder/orivel_folder.h"
#include "dialog_test_support.h"
#include "framework/message_box.h"
#include "qsllist/sort_keys.h"
#include "unlisted/unlisted_contacts.h"
#include "res/messages.h"
#include "res/resource.h"
#include "test_support.h"

namespace {

using Strings = std::vector<std::string>;
using cwtest::DialogItemText;

constexpr int kColumns = 12;
constexpr const char* kHeaders[kColumns] = {"No", "QSL", "Call", "Date", "Time", "His",
                                            "My", "Freq", "Mode", "Code", "Name", "QTH"};
// Widths the settings store gives when the file has none.
constexpr int kDefaultWidths[kColumns] = {78, 37, 94, 78, 62, 40, 40, 68, 45, 63, 111, 236};
constexpr int kCodeColumn = 9;
constexpr char kAboutCaption[] = "CardWatchのﾊﾞｰｼﾞｮﾝ情報";
constexpr char kAboutMenuText[] = "CardWatch のﾊﾞｰｼﾞｮﾝ情報(&A)...";
constexpr char kFindMenuText[] = "コール検索(&F)...\tCtrl+F";
constexpr char kFindCaption[] = "コール検索";
constexpr char kOrivelFolderMenuText[] = "ORIVELのフォルダ(&O)...";
constexpr DWORD kExpectedExStyle = 0x35;

std::vector<cwtest::LogLine> ThreeContacts() {
  return {cwtest::Contact("JA1AAA", "J  "), cwtest::Contact("JA1BBB", "J  "), cwtest::Contact("JA1CCC", "J  ")};
}

// The folder picker as the operator answers it: the folder picked, or
// Cancel when none is set; and how often it was shown.
std::string g_folderToPick;
int g_pickerShown = 0;
bool PickFolder(HWND, const char*, const std::string&, std::string* folder) {
  ++g_pickerShown;
  *folder = g_folderToPick;
  return !g_folderToPick.empty();
}

// A dialog with that caption that this thread's modal loop is running, or nullptr.
HWND ThisThreadsDialog(const char* caption) {
  HWND dialog = FindWindowA("#32770", caption);
  if (dialog == nullptr || GetWindowThreadProcessId(dialog, nullptr) != GetCurrentThreadId()) return nullptr;
  return dialog;
}

class MainDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cwtest::InitListViewClass(); }
  void SetUp() override {
    previousPicker_ = cw::hostfolder::SetFolderPicker(&PickFolder);
    g_folderToPick.clear();
    g_pickerShown = 0;
  }
  void TearDown() override { cw::hostfolder::SetFolderPicker(previousPicker_); }

  // Shows the dialog as start-up does, with the library and a log of three records.
  void OpenWithLog() {
    folder_.CopyFromBin();
    cwtest::WriteLog(ThreeContacts());
    Open();
  }
  void Open() { ASSERT_TRUE(dialog_.Create()); }

  HWND Dialog() const { return dialog_.Handle(); }
  HWND Item(int id) const { return GetDlgItem(dialog_.Handle(), id); }
  HWND List() const { return Item(IDC_LIST); }
  int ColumnCount() const { return Header_GetItemCount(ListView_GetHeader(List())); }
  bool HideNTicked() const { return IsDlgButtonChecked(Dialog(), IDC_HIDE_N) == BST_CHECKED; }

  // The texts of one column, top row first.
  Strings Column(int column) const {
    Strings texts;
    for (int row = 0; row < ListView_GetItemCount(List()); ++row) {
      char text[256] = {};
      ListView_GetItemText(List(), row, column, text, sizeof text);
      texts.push_back(text);
    }
    return texts;
  }

  void Click(int id) { SendMessageA(Item(id), BM_CLICK, 0, 0); }

  cwtest::ScratchFolder folder_;
  cwtest::MessageCapture messages_;
  cw::hostfolder::FolderPicker previousPicker_ = nullptr;
  // Closing writes the window's state into the test program's settings file: none is left behind.
  cwtest::TestSettingsFile settings_{""};
  CCardWatchDlg dialog_;  // last: its window goes before the folder does
};

// ---- start-up ----

struct StartCase {
  const char* name;
  bool library;          // orivel50.dll beside the log
  const char* control;   // the stand-in's control file
  Strings messages;
  const char* startText;
  int pickerShown;  // the library not found: ORIVEL's folder is asked for (and here cancelled)
};
// Names the case in test listings.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartUpTest : public MainDialogTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUpTest, StartBoxMessagesColumnsAndHideN) {
  const StartCase& c = GetParam();
  if (c.library) folder_.CopyFromBin();
  cwtest::WriteLog(ThreeContacts());
  cwtest::WriteControl(c.control);
  Open();

  EXPECT_EQ(messages_.Texts(), c.messages);
  EXPECT_EQ(g_pickerShown, c.pickerShown);
  EXPECT_EQ(DialogItemText(Dialog(), IDC_START_RECORD), c.startText);
  EXPECT_EQ(DialogItemText(Dialog(), IDC_SHOWN_COUNT), "");
  EXPECT_EQ(DialogItemText(Dialog(), IDC_RECEIPT_MARK), "");
  EXPECT_EQ(ColumnCount(), kColumns);
  EXPECT_EQ(ListView_GetItemCount(List()), 0);
  EXPECT_TRUE(HideNTicked());
  // The cycle is over: nothing of the library stays loaded.
  EXPECT_EQ(GetModuleHandleA("orivel50.dll"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpTest,
    ::testing::Values(StartCase{"LibraryAndLog", true, "", {}, "3", 0},
                      StartCase{"NoLibrary", false, "", {cw::msg::kLibraryMissing}, "", 1},
                      StartCase{"LockedLog", true, "fail_open=*\r\n", {cw::msg::kQuitOrivel}, "", 0}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(MainDialogTest, EmptyLogPutsZeroInTheStartBox) {
  folder_.CopyFromBin();
  cwtest::WriteLog({});
  Open();
  EXPECT_TRUE(messages_.Texts().empty());
  EXPECT_EQ(DialogItemText(Dialog(), IDC_START_RECORD), "0");
}

TEST_F(MainDialogTest, StartBoxHasTheFocus) {
  OpenWithLog();
  EXPECT_EQ(GetFocus(), Item(IDC_START_RECORD));
}

// ---- columns ----

TEST_F(MainDialogTest, TwelveColumnsWithHeadersFormatsAndDefaultWidths) {
  OpenWithLog();
  ASSERT_EQ(ColumnCount(), kColumns);
  for (int i = 0; i < kColumns; ++i) {
    char text[64] = {};
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = text;
    column.cchTextMax = sizeof text;
    ASSERT_TRUE(SendMessageA(List(), LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&column)));
    EXPECT_STREQ(text, kHeaders[i]) << i;
    EXPECT_EQ(column.iSubItem, i);
    EXPECT_EQ(column.cx, kDefaultWidths[i]) << i;
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, i == kCodeColumn ? LVCFMT_RIGHT : LVCFMT_LEFT) << i;
  }
}

TEST_F(MainDialogTest, ColumnWidthsComeFromTheSettingsFile) {
  cwtest::TestSettingsFile settings(
      "[Aplication]\r\nCOLUMN0=10\r\nCOLUMN2=150\r\nCOLUMN10=abc\r\nCOLUMN11=12px\r\n"
      "[List]\r\nCOLUMN3=200\r\n");
  OpenWithLog();
  std::vector<int> widths;
  for (int i = 0; i < kColumns; ++i) widths.push_back(ListView_GetColumnWidth(List(), i));
  EXPECT_EQ(widths, (std::vector<int>{10, 37, 150, 78, 62, 40, 40, 68, 45, 63, 0, 12}));
}

TEST_F(MainDialogTest, ListExtendedStyleIsExactly0x35) {
  OpenWithLog();
  EXPECT_EQ(ListView_GetExtendedListViewStyle(List()), kExpectedExStyle);
  EXPECT_EQ(CCardWatchDlg::kListExStyle, kExpectedExStyle);
}

// ---- boxes and the list operations' view of the dialog ----

TEST_F(MainDialogTest, BoxLimitsFollowTheValidations) {
  OpenWithLog();
  EXPECT_EQ(SendMessageA(Item(IDC_RECEIPT_MARK), EM_GETLIMITTEXT, 0, 0), 1);
  EXPECT_EQ(SendMessageA(Item(IDC_SHOWN_COUNT), EM_GETLIMITTEXT, 0, 0), 6);
  // Typing a second character into the mark box is refused.
  SendMessageA(Item(IDC_RECEIPT_MARK), WM_CHAR, '*', 0);
  SendMessageA(Item(IDC_RECEIPT_MARK), WM_CHAR, '#', 0);
  EXPECT_EQ(DialogItemText(Dialog(), IDC_RECEIPT_MARK), "*");
}

TEST_F(MainDialogTest, HostViewReadsAndWritesTheControls) {
  OpenWithLog();
  cw::CQslListHost& host = dialog_;
  SetDlgItemTextA(Dialog(), IDC_START_RECORD, " 12abc");
  SetDlgItemTextA(Dialog(), IDC_RECEIPT_MARK, "*");
  EXPECT_EQ(host.StartText(), " 12abc");
  EXPECT_EQ(host.MarkText(), "*");
  EXPECT_EQ(host.Window(), Dialog());
  EXPECT_EQ(host.List().Handle(), List());

  host.SetShownCountText("4711");
  EXPECT_EQ(DialogItemText(Dialog(), IDC_SHOWN_COUNT), "4711");
  EXPECT_EQ(host.ShownCountText(), "4711");
  // Writing the count leaves the typed boxes as they were.
  EXPECT_EQ(DialogItemText(Dialog(), IDC_START_RECORD), " 12abc");

  EXPECT_TRUE(host.HideNChecked());
  CheckDlgButton(Dialog(), IDC_HIDE_N, BST_UNCHECKED);
  EXPECT_FALSE(host.HideNChecked());
}

// ---- layout ----

struct SizeCase {
  WPARAM type;
  int cx, cy;
  RECT list;  // left, top, right, bottom in the dialog's client area
};
// Names the case in test listings.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.cx << "x" << c.cy; }

// The sizes the list was asked to take, before the system clamps them.
WNDPROC g_listProc = nullptr;
std::vector<SIZE> g_requested;
LRESULT CALLBACK RecordRequestedSize(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGING) {
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
    if (!(pos->flags & SWP_NOSIZE)) g_requested.push_back(SIZE{pos->cx, pos->cy});
  }
  return CallWindowProcA(g_listProc, hwnd, message, wParam, lParam);
}

class SizeTest : public MainDialogTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeTest, ListFillsTheClientBelowTheInputRow) {
  OpenWithLog();
  const SizeCase& c = GetParam();
  g_requested.clear();
  g_listProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(List(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordRequestedSize)));
  SendMessageA(Dialog(), WM_SIZE, c.type, MAKELPARAM(c.cx, c.cy));
  SetWindowLongPtrA(List(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_listProc));
  ASSERT_EQ(g_requested.size(), 1u);
  EXPECT_EQ(g_requested[0].cx, c.list.right - c.list.left);
  EXPECT_EQ(g_requested[0].cy, c.list.bottom - c.list.top);
  RECT list = cwtest::RectInParent(List());
  EXPECT_EQ(list.left, c.list.left);
  EXPECT_EQ(list.top, c.list.top);
  EXPECT_EQ(list.right, c.list.right);
  EXPECT_EQ(list.bottom, c.list.bottom);
}

INSTANTIATE_TEST_SUITE_P(Cases, SizeTest,
                         ::testing::Values(SizeCase{SIZE_RESTORED, 800, 500, {0, 60, 800, 500}},
                                           SizeCase{SIZE_RESTORED, 640, 61, {0, 60, 640, 61}},
                                           SizeCase{SIZE_RESTORED, 640, 60, {0, 60, 640, 60}},
                                           SizeCase{SIZE_RESTORED, 640, 59, {0, 60, 640, 60}},
                                           SizeCase{SIZE_MINIMIZED, 0, 0, {0, 60, 0, 60}}));

TEST_F(MainDialogTest, ResizingTheWindowMovesTheList) {
  OpenWithLog();
  RECT frame{0, 0, 1000, 500};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(Dialog(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(Dialog(), GWL_EXSTYLE)));
  SetWindowPos(Dialog(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client{};
  GetClientRect(Dialog(), &client);
  ASSERT_EQ(client.right, 1000);
  ASSERT_EQ(client.bottom, 500);
  RECT list = cwtest::RectInParent(List());
  EXPECT_EQ(list.left, 0);
  EXPECT_EQ(list.top, 60);
  EXPECT_EQ(list.right - list.left, 1000);
  EXPECT_EQ(list.bottom - list.top, 440);
}

TEST_F(MainDialogTest, MinimisingGivesTheListNoHeight) {
  OpenWithLog();
  SendMessageA(Dialog(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(IsIconic(Dialog()));
  RECT list = cwtest::RectInParent(List());
  EXPECT_EQ(list.bottom - list.top, 0);
  // Painting the minimised window draws the icon and validates the window.
  InvalidateRect(Dialog(), nullptr, TRUE);
  UpdateWindow(Dialog());
  EXPECT_FALSE(GetUpdateRect(Dialog(), nullptr, FALSE));
}

TEST_F(MainDialogTest, MovingToAScreenOfAnotherScaleTakesTheSuggestedRectangle) {
  OpenWithLog();
  // The operator widened the Call column before the move: the widths now are the ones scaled.
  ListView_SetColumnWidth(List(), 2, 100);
  const std::vector<int> before = [&] {
    std::vector<int> widths;
    for (int i = 0; i < kColumns; ++i) widths.push_back(ListView_GetColumnWidth(List(), i));
    return widths;
  }();
  constexpr int kNewDpi = 144;
  // The window is no smaller than its smallest size at the new DPI (on this
  // screen, narrower than the controls at 150%, no wider either): a first
  // move with a suggestion of 1 x 1 finds it.
  RECT tiny{40, 30, 41, 31};
  SendMessageA(Dialog(), cw::kWmDpiChanged, MAKEWPARAM(kNewDpi, kNewDpi), reinterpret_cast<LPARAM>(&tiny));
  RECT smallest{};
  GetWindowRect(Dialog(), &smallest);
  ASSERT_GT(smallest.right - smallest.left, 1);
  RECT suggested{40, 30, 40 + smallest.right - smallest.left, 30 + smallest.bottom - smallest.top + 100};
  SendMessageA(Dialog(), cw::kWmDpiChanged, MAKEWPARAM(kNewDpi, kNewDpi), reinterpret_cast<LPARAM>(&suggested));

  RECT window{};
  GetWindowRect(Dialog(), &window);
  EXPECT_EQ(window.left, suggested.left);
  EXPECT_EQ(window.top, suggested.top);
  EXPECT_EQ(window.right, suggested.right);
  EXPECT_EQ(window.bottom, suggested.bottom);
  for (int i = 0; i < kColumns; ++i) {
    EXPECT_EQ(ListView_GetColumnWidth(List(), i), MulDiv(before[i], kNewDpi, 96)) << i;
  }
  EXPECT_EQ(ListView_GetColumnWidth(List(), 2), 150);
  // The list fills the client area below the input row, now 90 pixels down.
  RECT client{};
  GetClientRect(Dialog(), &client);
  const RECT list = cwtest::RectInParent(List());
  EXPECT_EQ(list.left, 0);
  EXPECT_EQ(list.top, 90);
  EXPECT_EQ(list.right, client.right);
  EXPECT_EQ(list.bottom, client.bottom);

  // And back: the widths return to what they were.
  SendMessageA(Dialog(), cw::kWmDpiChanged, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
  for (int i = 0; i < kColumns; ++i) EXPECT_EQ(ListView_GetColumnWidth(List(), i), before[i]) << i;
  EXPECT_EQ(cwtest::RectInParent(List()).top, 60);
}

// ---- the IME ----

// Whether the window has an input context the IME would compose in.
bool HasInputContext(HWND window) {
  HIMC context = ImmGetContext(window);
  if (context == nullptr) return false;
  ImmReleaseContext(window, context);
  return true;
}

TEST_F(MainDialogTest, AsciiBoxesHaveNoInputContext) {
  OpenWithLog();
  SendMessageA(Dialog(), WM_SYSCOMMAND, IDM_FINDCALL, 0);
  HWND box = FindWindowA("#32770", kFindCaption);
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(HasInputContext(Item(IDC_START_RECORD)));
  EXPECT_FALSE(HasInputContext(Item(IDC_RECEIPT_MARK)));
  EXPECT_FALSE(HasInputContext(GetDlgItem(box, IDC_FIND_TEXT)));
  // Other windows keep theirs: the IME is taken from those boxes only.
  EXPECT_TRUE(HasInputContext(Item(IDC_SHOWN_COUNT)));
  EXPECT_TRUE(HasInputContext(Dialog()));
}

// ---- icon, system menu, About box ----

TEST_F(MainDialogTest, IconIsSetAndDraggedWhenMinimised) {
  OpenWithLog();
  HICON big = reinterpret_cast<HICON>(SendMessageA(Dialog(), WM_GETICON, ICON_BIG, 0));
  HICON small = reinterpret_cast<HICON>(SendMessageA(Dialog(), WM_GETICON, ICON_SMALL, 0));
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(small, big);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(Dialog(), WM_QUERYDRAGICON, 0, 0)), big);
}

TEST_F(MainDialogTest, SystemMenuEndsWithFindConfirmFileAwardsUndoAndOrivelFolderThenASeparatorAndTheAboutItem) {
  OpenWithLog();
  HMENU menu = GetSystemMenu(Dialog(), FALSE);
  ASSERT_NE(menu, nullptr);
  const int count = GetMenuItemCount(menu);
  ASSERT_GE(count, 8);
  // The program's own items stand apart from the system's, and About apart from them.
  EXPECT_TRUE(GetMenuState(menu, count - 8, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_TRUE(GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR);
  const struct {
    int position;
    UINT id;
    const char* text;
  } items[] = {{count - 7, IDM_FINDCALL, kFindMenuText},
               {count - 6, IDM_CONFIRM_FILE, cw::msg::kConfirmFileMenuItem},
               {count - 5, IDM_AWARDS, cw::msg::kAwardMenuItem},
               {count - 4, IDM_UNDO_UPDATE, cw::msg::kUndoMenuItem},
               {count - 3, IDM_ORIVEL_FOLDER, kOrivelFolderMenuText},
               {count - 1, IDM_ABOUTBOX, kAboutMenuText}};
  for (const auto& item : items) {
    EXPECT_EQ(GetMenuItemID(menu, item.position), item.id);
    char text[128] = {};
    GetMenuStringA(menu, item.position, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, item.text);
  }
  EXPECT_EQ(GetMenuItemID(menu, count - 1), static_cast<UINT>(0x0010));
}

TEST_F(MainDialogTest, FindItemOpensOneModelessBoxThatGoesWithTheDialog) {
  OpenWithLog();
  SendMessageA(Dialog(), WM_SYSCOMMAND, IDM_FINDCALL, 0);  // returns at once: the box is modeless
  HWND box = FindWindowA("#32770", kFindCaption);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(GetWindow(box, GW_OWNER), Dialog());
  EXPECT_TRUE(IsWindowEnabled(Dialog()));
  EXPECT_EQ(GetFocus(), GetDlgItem(box, IDC_FIND_TEXT));
  EXPECT_TRUE(GetWindowLongPtrA(List(), GWL_STYLE) & LVS_SHOWSELALWAYS) << "the row found shows while typing";
  SendMessageA(Dialog(), WM_SYSCOMMAND, IDM_FINDCALL | 0x000F, 0);
  EXPECT_EQ(FindWindowA("#32770", kFindCaption), box) << "the same box, brought forward";

  // Typed text finds its row; the dialog's end takes the box with it.
  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "1");
  Click(IDC_SEARCH);
  SetDlgItemTextA(box, IDC_FIND_TEXT, "ja1b");
  EXPECT_EQ(ListView_GetNextItem(List(), -1, LVNI_SELECTED), 1);
  dialog_.DestroyWindow();
  EXPECT_FALSE(IsWindow(box));
}

TEST_F(MainDialogTest, OrivelFolderItemPicksAFolderAndEmptiesWhatTheOldLogFilled) {
  cwtest::TestSettingsFile settings("");  // takes the keys the pick writes with it
  OpenWithLog();
  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "1");
  Click(IDC_SEARCH);
  ASSERT_EQ(ListView_GetItemCount(List()), 3);
  dialog_.Unlisted()->WaitForIndex();
  ASSERT_EQ(dialog_.Unlisted()->State(), cw::CUnlistedContacts::IndexState::kReady);
  cwtest::ScratchFolder orivel;
  orivel.CopyFromBin();
  cwtest::WriteLog({cwtest::Contact("JA1AAA", "J  "), cwtest::Contact("JA1BBB", "J  ")});
  SetCurrentDirectoryA(folder_.Path().c_str());  // where the dialog was started

  // Cancel changes nothing.
  SendMessageA(Dialog(), WM_SYSCOMMAND, IDM_ORIVEL_FOLDER, 0);
  EXPECT_EQ(g_pickerShown, 1);
  EXPECT_EQ(DialogItemText(Dialog(), IDC_START_RECORD), "1");
  EXPECT_EQ(ListView_GetItemCount(List()), 3);
  EXPECT_TRUE(messages_.Texts().empty());

  // Ticks not yet written are asked about first; No keeps them and picks nothing.
  g_folderToPick = orivel.Path();
  ListView_SetCheckState(List(), 0, TRUE);
  messages_.AnswerQuestions(IDNO);
  SendMessageA(Dialog(), WM_SYSCOMMAND, IDM_ORIVEL_FOLDER, 0);
  EXPECT_EQ(messages_.Texts(), (Strings{"チェックした1件はまだ書き込まれていません。破棄しますか"}));
  EXPECT_EQ(g_pickerShown, 1);
  EXPECT_EQ(ListView_GetItemCount(List()), 3);
  EXPECT_TRUE(ListView_GetCheckState(List(), 0));
  messages_.Clear();

  // Another log: its record count to start from, and nothing left of the old one's rows.
  messages_.AnswerQuestions(IDYES);
  SendMessageA(Dialog(), WM_SYSCOMMAND, IDM_ORIVEL_FOLDER, 0);
  EXPECT_EQ(messages_.Texts(), (Strings{"チェックした1件はまだ書き込まれていません。破棄しますか"}));
  messages_.Clear();
  EXPECT_EQ(g_pickerShown, 2);
  EXPECT_EQ(DialogItemText(Dialog(), IDC_START_RECORD), "2");
  EXPECT_EQ(ListView_GetItemCount(List()), 0);
  EXPECT_EQ(DialogItemText(Dialog(), IDC_SHOWN_COUNT), "");
  EXPECT_EQ(dialog_.Unlisted()->State(), cw::CUnlistedContacts::IndexState::kNothingRead)
      << "the find box still knows the old log's contacts";
  EXPECT_TRUE(messages_.Texts().empty());
  EXPECT_EQ(dialog_.Orivel().logFolder, orivel.Path());
  EXPECT_EQ(dialog_.Orivel().libraryFolder, orivel.Path());
  EXPECT_EQ(cw::WorkingFolder(), folder_.Path()) << "the pick moves no working folder";
}

// The folder picked is the one the next search, update and undo take, the
// working folder staying where the dialog was started: the log read and
// written there, the journal kept beside it.
TEST_F(MainDialogTest, APickedFolderIsWhereTheNextSearchUpdateAndUndoWork) {
  cwtest::TestSettingsFile settings("");  // takes the keys the pick writes with it
  OpenWithLog();
  EXPECT_EQ(dialog_.Orivel().logFolder, folder_.Path()) << "as started, without keys";
  EXPECT_EQ(dialog_.Orivel().libraryFolder, "");
  const std::string startedLog = cwtest::ReadFileBytes(folder_.File("orivel.ovd"));
  cwtest::ScratchFolder orivel;
  orivel.CopyFromBin();
  cwtest::WriteLog({cwtest::Contact("JH2AAA", "J  "), cwtest::Contact("JH2BBB", "J  ")});
  const std::string pickedLog = cwtest::ReadFileBytes(orivel.File("orivel.ovd"));
  SetCurrentDirectoryA(folder_.Path().c_str());  // where the dialog was started

  g_folderToPick = orivel.Path();
  SendMessageA(Dialog(), WM_SYSCOMMAND, IDM_ORIVEL_FOLDER, 0);
  ASSERT_EQ(dialog_.Orivel().logFolder, orivel.Path());

  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "1");
  Click(IDC_SEARCH);
  EXPECT_EQ(Column(2), (Strings{"JH2AAA", "JH2BBB"}));
  ListView_SetCheckState(List(), 1, TRUE);
  SetDlgItemTextA(Dialog(), IDC_RECEIPT_MARK, "*");
  Click(IDC_UPDATE);
  EXPECT_EQ(Column(2), (Strings{"JH2AAA"}));
  EXPECT_NE(cwtest::ReadFileBytes(orivel.File("orivel.ovd")), pickedLog);
  EXPECT_TRUE(cwtest::FileExists(orivel.File("CardWatch.journal")));

  messages_.AnswerQuestions(IDYES);
  SendMessageA(Dialog(), WM_SYSCOMMAND, IDM_UNDO_UPDATE, 0);
  EXPECT_EQ(messages_.Texts(), (Strings{"1個のQSLカード受領を更新しました",
                                        cwtest::UndoQuestion(orivel.File("CardWatch.journal"), 1),
                                        "1個の受領マークを取り消しました"}));
  EXPECT_EQ(cwtest::ReadFileBytes(orivel.File("orivel.ovd")), pickedLog);
  EXPECT_EQ(cwtest::ReadFileBytes(folder_.File("orivel.ovd")), startedLog) << "the log of the folder started in";
  EXPECT_FALSE(cwtest::FileExists(folder_.File("CardWatch.journal")));
  EXPECT_EQ(cw::WorkingFolder(), folder_.Path());
}

TEST_F(MainDialogTest, UndoItemIsEnabledOnlyWhileThereIsAnUpdateToUndo) {
  OpenWithLog();
  HMENU menu = GetSystemMenu(Dialog(), FALSE);
  // As the system menu opens, the dialog is told (a system menu's popup).
  auto enabledWhenOpened = [&] {
    SendMessageA(Dialog(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
    return (GetMenuState(menu, IDM_UNDO_UPDATE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
  };
  EXPECT_FALSE(enabledWhenOpened()) << "no journal yet";

  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "1");
  Click(IDC_SEARCH);
  ListView_SetCheckState(List(), 1, TRUE);
  SetDlgItemTextA(Dialog(), IDC_RECEIPT_MARK, "*");
  Click(IDC_UPDATE);
  EXPECT_TRUE(enabledWhenOpened()) << "after an update that held";

  messages_.AnswerQuestions(IDYES);
  SendMessageA(Dialog(), WM_SYSCOMMAND, IDM_UNDO_UPDATE, 0);
  EXPECT_EQ(messages_.Texts(), (Strings{"1個のQSLカード受領を更新しました",
                                        cwtest::UndoQuestion(folder_.File("CardWatch.journal"), 1),
                                        "1個の受領マークを取り消しました"}));
  EXPECT_FALSE(enabledWhenOpened()) << "after its undo";
}

// ---- undo gives the batch back ----

class UndoListTest : public MainDialogTest {
 protected:
  // The three contacts listed from record 1; the first and the third ticked
  // and written with mark *.
  void UpdateTwoRows() {
    OpenWithLog();
    original_ = cwtest::ReadFileBytes(folder_.File("orivel.ovd"));
    SetDlgItemTextA(Dialog(), IDC_START_RECORD, "1");
    Click(IDC_SEARCH);
    ListView_SetCheckState(List(), 0, TRUE);
    ListView_SetCheckState(List(), 2, TRUE);
    SetDlgItemTextA(Dialog(), IDC_RECEIPT_MARK, "*");
    Click(IDC_UPDATE);
    ASSERT_EQ(Column(2), (Strings{"JA1BBB"}));
    messages_.Clear();
  }
  void Undo() { SendMessageA(Dialog(), WM_SYSCOMMAND, IDM_UNDO_UPDATE, 0); }
  std::vector<int> TickedRows() const {
    std::vector<int> rows;
    for (int row = 0; row < ListView_GetItemCount(List()); ++row) {
      if (ListView_GetCheckState(List(), row)) rows.push_back(row);
    }
    return rows;
  }
  std::string Question(int count) const { return cwtest::UndoQuestion(folder_.File("CardWatch.journal"), count); }

  std::string original_;
};

// One wrong tick costs one untick: the two rows are back, ticked, in the
// list the update was made from (the start box since changed).
TEST_F(UndoListTest, TheUpdatedRowsComeBackTickedInTheListTheyWereIn) {
  UpdateTwoRows();
  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "3");
  messages_.AnswerQuestions(IDYES);
  Undo();
  EXPECT_EQ(messages_.Texts(), (Strings{Question(2), "2個の受領マークを取り消しました"}));
  EXPECT_EQ(cwtest::ReadFileBytes(folder_.File("orivel.ovd")), original_);
  EXPECT_EQ(DialogItemText(Dialog(), IDC_START_RECORD), "1");
  EXPECT_EQ(Column(2), (Strings{"JA1AAA", "JA1BBB", "JA1CCC"}));
  EXPECT_EQ(TickedRows(), (std::vector<int>{0, 2}));
  EXPECT_EQ(DialogItemText(Dialog(), IDC_SHOWN_COUNT), "3");

  // Untick the wrong one, update again: one mark written.
  ListView_SetCheckState(List(), 2, FALSE);
  messages_.Clear();
  Click(IDC_UPDATE);
  EXPECT_EQ(messages_.Texts(), (Strings{"1個のQSLカード受領を更新しました"}));
  EXPECT_EQ(Column(2), (Strings{"JA1BBB", "JA1CCC"}));
}

// Ticks not yet written would go with the list: asked first, as a search asks.
TEST_F(UndoListTest, TicksNotYetWrittenAreAskedAboutFirst) {
  UpdateTwoRows();
  ListView_SetCheckState(List(), 0, TRUE);
  const std::string marked = cwtest::ReadFileBytes(folder_.File("orivel.ovd"));
  Undo();  // the capture answers No
  EXPECT_EQ(messages_.Texts(), (Strings{"チェックした1件はまだ書き込まれていません。破棄しますか"}));
  EXPECT_EQ(cwtest::ReadFileBytes(folder_.File("orivel.ovd")), marked);
  EXPECT_EQ(TickedRows(), (std::vector<int>{0}));

  messages_.Clear();
  messages_.AnswerQuestions(IDYES);
  Undo();
  EXPECT_EQ(messages_.Texts(), (Strings{"チェックした1件はまだ書き込まれていません。破棄しますか", Question(2),
                                        "2個の受領マークを取り消しました"}));
  EXPECT_EQ(TickedRows(), (std::vector<int>{0, 2}));
}

// No to the undo's own question: the list stays as it was.
TEST_F(UndoListTest, NoToTheUndoLeavesTheList) {
  UpdateTwoRows();
  Undo();
  EXPECT_EQ(messages_.Texts(), (Strings{Question(2)}));
  EXPECT_EQ(Column(2), (Strings{"JA1BBB"}));
}

// ---- the list reached by Tab ----

// Tabs from the start box until the list has the focus, as the operator does.
bool TabToList(HWND dialog, HWND list) {
  SetFocus(GetDlgItem(dialog, IDC_START_RECORD));
  for (int press = 0; press < 10 && GetFocus() != list; ++press) {
    MSG key{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    IsDialogMessageA(dialog, &key);
  }
  return GetFocus() == list;
}

TEST_F(MainDialogTest, TabToTheListWithNoRowSelectedFocusesTheFirstRow) {
  OpenWithLog();
  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "1");
  Click(IDC_SEARCH);
  ASSERT_EQ(ListView_GetNextItem(List(), -1, LVNI_FOCUSED), -1);
  ASSERT_TRUE(TabToList(Dialog(), List()));
  EXPECT_EQ(ListView_GetItemState(List(), 0, LVIS_FOCUSED | LVIS_SELECTED), static_cast<UINT>(LVIS_FOCUSED));
  EXPECT_EQ(ListView_GetSelectedCount(List()), 0u) << "the focus only, no selection";
}

TEST_F(MainDialogTest, TabToTheListKeepsTheSelectedRowsFocus) {
  OpenWithLog();
  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "1");
  Click(IDC_SEARCH);
  ListView_SetItemState(List(), 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ASSERT_TRUE(TabToList(Dialog(), List()));
  EXPECT_EQ(ListView_GetNextItem(List(), -1, LVNI_FOCUSED), 2);
  EXPECT_EQ(ListView_GetItemState(List(), 0, LVIS_FOCUSED), 0u);
}

TEST_F(MainDialogTest, TabToAnEmptyListFocusesNoRow) {
  OpenWithLog();
  ASSERT_TRUE(TabToList(Dialog(), List()));
  EXPECT_EQ(ListView_GetNextItem(List(), -1, LVNI_FOCUSED), -1);
}

// ---- the mark asked for when its box is out of sight ----

constexpr char kMarkPromptCaption[] = "データ更新";

// What the timer does in the mark prompt's modal loop: the texts typed and
// OK pressed for each, in turn; then Cancel once they run out.
struct PromptScript {
  std::vector<std::string> marks;
  int shown = 0;  // how many times the timer met the box
  HWND owner = nullptr;
};
PromptScript g_prompt;

void CALLBACK AnswerMarkPrompt(HWND, UINT, UINT_PTR, DWORD) {
  HWND prompt = ThisThreadsDialog(kMarkPromptCaption);
  if (prompt == nullptr) return;
  ++g_prompt.shown;
  g_prompt.owner = GetWindow(prompt, GW_OWNER);
  if (g_prompt.marks.empty()) {
    SendMessageA(GetDlgItem(prompt, IDCANCEL), BM_CLICK, 0, 0);
    return;
  }
  // Typed, so the box's own limit holds.
  HWND box = GetDlgItem(prompt, IDC_MARK_PROMPT_TEXT);
  SetWindowTextA(box, "");
  for (char c : g_prompt.marks.front()) SendMessageA(box, WM_CHAR, static_cast<unsigned char>(c), 0);
  g_prompt.marks.erase(g_prompt.marks.begin());
  SendMessageA(GetDlgItem(prompt, IDOK), BM_CLICK, 0, 0);
}

class MarkPromptTest : public MainDialogTest {
 protected:
  // The three contacts listed, the second ticked; the window narrowed as far
  // as it goes, or wide enough to show the mark box.
  void ListAndTick(bool narrow) {
    OpenWithLog();
    const int clientWidth = narrow ? 1 : cwtest::RectInParent(Item(IDC_UPDATE)).right + kMargin;
    RECT frame{0, 0, clientWidth, 400};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(Dialog(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(Dialog(), GWL_EXSTYLE)));
    SetWindowPos(Dialog(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetDlgItemTextA(Dialog(), IDC_START_RECORD, "1");
    Click(IDC_SEARCH);
    ListView_SetCheckState(List(), 1, TRUE);
    messages_.Clear();
  }
  // The update button's command, with the timer answering any prompt.
  void Update(std::vector<std::string> marks) {
    g_prompt = PromptScript{};
    g_prompt.marks = std::move(marks);
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerMarkPrompt);
    SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_UPDATE, BN_CLICKED), 0);
    KillTimer(nullptr, timer);
  }
  static constexpr int kMargin = 8;
  bool MarkBoxOutOfSight() const {
    RECT box = cwtest::RectInParent(Item(IDC_RECEIPT_MARK));
    RECT client{};
    GetClientRect(Dialog(), &client);
    return box.right > client.right;
  }
  std::string LogMarkOf(int record) const {
    const Strings lines = cwtest::ReadLines(folder_.File("orivel.ovd"));
    return cwtest::LogFields(lines[static_cast<std::size_t>(record - 1)])[4];
  }
};

TEST_F(MarkPromptTest, ANarrowWindowAsksForTheMarkAndWritesAsTheBoxWould) {
  ListAndTick(true);
  ASSERT_TRUE(MarkBoxOutOfSight());
  Update({" ", "*"});  // a space is no mark: told, and asked again
  EXPECT_EQ(g_prompt.shown, 2);
  EXPECT_EQ(g_prompt.owner, Dialog());
  EXPECT_EQ(messages_.Texts(), (Strings{"受領マークを入力して下さい", "1個のQSLカード受領を更新しました"}));
  EXPECT_EQ(Column(2), (Strings{"JA1AAA", "JA1CCC"}));
  EXPECT_EQ(LogMarkOf(2), "J *");
  EXPECT_EQ(DialogItemText(Dialog(), IDC_RECEIPT_MARK), "*") << "kept where the update reads it";
  EXPECT_EQ(FindWindowA("#32770", kMarkPromptCaption), nullptr);
}

TEST_F(MarkPromptTest, CancelWritesNothing) {
  ListAndTick(true);
  const std::string log = cwtest::ReadFileBytes(folder_.File("orivel.ovd"));
  Update({});
  EXPECT_EQ(g_prompt.shown, 1);
  EXPECT_TRUE(messages_.Texts().empty());
  EXPECT_EQ(cwtest::ReadFileBytes(folder_.File("orivel.ovd")), log);
  EXPECT_EQ(ListView_GetItemCount(List()), 3);
  EXPECT_FALSE(cwtest::FileExists(folder_.File("CardWatch.journal")));
}

// The box takes one byte, as the mark box does.
TEST_F(MarkPromptTest, ThePromptTakesOneCharacter) {
  ListAndTick(true);
  Update({"JA"});
  EXPECT_EQ(messages_.Texts(), (Strings{"1個のQSLカード受領を更新しました"}));
  EXPECT_EQ(LogMarkOf(2), "J J");
}

// A mark typed in the hidden box, or a window wide enough to show it: no prompt.
TEST_F(MarkPromptTest, NoPromptWhereTheBoxIsInSightOrHoldsAMark) {
  ListAndTick(false);
  ASSERT_FALSE(MarkBoxOutOfSight());
  Update({"*"});
  EXPECT_EQ(g_prompt.shown, 0);
  EXPECT_EQ(messages_.Texts(), (Strings{"受領マークを入力して下さい"}));

  SetWindowPos(Dialog(), nullptr, 0, 0, 1, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(MarkBoxOutOfSight());
  SetDlgItemTextA(Dialog(), IDC_RECEIPT_MARK, "J");
  messages_.Clear();
  Update({"*"});
  EXPECT_EQ(g_prompt.shown, 0);
  EXPECT_EQ(messages_.Texts(), (Strings{"1個のQSLカード受領を更新しました"}));
  EXPECT_EQ(LogMarkOf(2), "J J");
}

// What the About box looked like while it was up; filled by a timer that runs
// inside the box's modal loop and then closes the box.
struct AboutSeen {
  int shown = 0;
  HWND owner = nullptr;
  bool ownerEnabled = true;
  std::string okText;
  bool hasIcon = false;
};
AboutSeen g_about;

void CALLBACK CloseAboutWhenShown(HWND, UINT, UINT_PTR, DWORD) {
  HWND about = ThisThreadsDialog(kAboutCaption);
  if (about == nullptr) return;
  ++g_about.shown;
  g_about.owner = GetWindow(about, GW_OWNER);
  g_about.ownerEnabled = IsWindowEnabled(g_about.owner) != FALSE;
  g_about.okText = DialogItemText(about, IDOK);
  HWND icon = FindWindowExA(about, nullptr, "Static", nullptr);
  g_about.hasIcon = icon != nullptr && SendMessageA(icon, STM_GETICON, 0, 0) != 0;
  SendMessageA(GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
}

class AboutTest : public MainDialogTest, public ::testing::WithParamInterface<WPARAM> {};

TEST_P(AboutTest, SystemCommandOpensTheAboutBox) {
  OpenWithLog();
  g_about = AboutSeen{};
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseAboutWhenShown);
  SendMessageA(Dialog(), WM_SYSCOMMAND, GetParam(), 0);  // returns when the box is closed
  KillTimer(nullptr, timer);

  EXPECT_EQ(g_about.shown, 1);
  EXPECT_EQ(g_about.owner, Dialog());
  EXPECT_FALSE(g_about.ownerEnabled);  // modal: the main window waits
  EXPECT_EQ(g_about.okText, "OK");
  EXPECT_TRUE(g_about.hasIcon);
  EXPECT_EQ(FindWindowA("#32770", kAboutCaption), nullptr);
  EXPECT_TRUE(IsWindowEnabled(Dialog()));
}

// The system's own four low bits do not matter.
INSTANTIATE_TEST_SUITE_P(Commands, AboutTest, ::testing::Values(IDM_ABOUTBOX, IDM_ABOUTBOX | 0x000F));

// ---- ending the dialog, Enter ----

struct EndCase {
  const char* name;
  UINT message;
  WPARAM wParam;
};
// Names the case in test listings.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndTest : public MainDialogTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndTest, CancelEndsTheDialog) {
  OpenWithLog();
  HWND dialog = Dialog();
  SendMessageA(dialog, GetParam().message, GetParam().wParam, 0);
  cwtest::PumpPending();
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(dialog_.Handle(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, EndTest,
                         ::testing::Values(EndCase{"Cancel", WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED)},
                                           EndCase{"CloseBox", WM_CLOSE, 0}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(MainDialogTest, EscapeKeyEndsTheDialog) {
  OpenWithLog();
  HWND dialog = Dialog();
  MSG key{Item(IDC_START_RECORD), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
  EXPECT_TRUE(IsDialogMessageA(dialog, &key));
  cwtest::PumpPending();
  EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(MainDialogTest, EnterKeyPressesSearch) {
  OpenWithLog();
  EXPECT_EQ(LOWORD(SendMessageA(Dialog(), DM_GETDEFID, 0, 0)), IDC_SEARCH);
  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "1");
  MSG key{Item(IDC_START_RECORD), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  EXPECT_TRUE(IsDialogMessageA(Dialog(), &key));
  cwtest::PumpPending();
  EXPECT_EQ(ListView_GetItemCount(List()), 3);
  EXPECT_TRUE(IsWindow(Dialog()));
}

// ---- ticks are not dropped without a question ----

// Each way the ticks would go (a search, closing), with a row ticked and the
// question answered, or with nothing ticked and no question.
struct DropCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  bool closes;  // the way ends the dialog; else it searches again
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DropTicksTest : public MainDialogTest, public ::testing::WithParamInterface<DropCase> {
 protected:
  // The three contacts listed, the second ticked when ticked.
  void ListAndTick(bool ticked) {
    OpenWithLog();
    SetDlgItemTextA(Dialog(), IDC_START_RECORD, "1");
    Click(IDC_SEARCH);
    ASSERT_EQ(ListView_GetItemCount(List()), 3);
    if (ticked) ListView_SetCheckState(List(), 1, TRUE);
    messages_.Clear();
  }
  void Press() {
    SendMessageA(Dialog(), GetParam().message, GetParam().wParam, 0);
    cwtest::PumpPending();
  }
  bool SecondTicked() const { return ListView_GetCheckState(List(), 1) != FALSE; }
};

TEST_P(DropTicksTest, NoKeepsEverything) {
  ListAndTick(true);
  HWND dialog = Dialog();
  SetDlgItemTextA(dialog, IDC_START_RECORD, "2");  // a search would list two rows
  Press();
  EXPECT_EQ(messages_.Texts(), (Strings{"チェックした1件はまだ書き込まれていません。破棄しますか"}));
  ASSERT_TRUE(IsWindow(dialog));
  EXPECT_EQ(Column(2), (Strings{"JA1AAA", "JA1BBB", "JA1CCC"}));
  EXPECT_TRUE(SecondTicked());
}

TEST_P(DropTicksTest, YesGoesOn) {
  ListAndTick(true);
  messages_.AnswerQuestions(IDYES);
  HWND dialog = Dialog();
  SetDlgItemTextA(dialog, IDC_START_RECORD, "2");
  Press();
  EXPECT_EQ(messages_.Texts(), (Strings{"チェックした1件はまだ書き込まれていません。破棄しますか"}));
  if (GetParam().closes) {
    EXPECT_FALSE(IsWindow(dialog));
  } else {
    EXPECT_EQ(Column(2), (Strings{"JA1BBB", "JA1CCC"}));
    EXPECT_FALSE(SecondTicked());
  }
}

TEST_P(DropTicksTest, NothingTickedNothingAsked) {
  ListAndTick(false);
  HWND dialog = Dialog();
  SetDlgItemTextA(dialog, IDC_START_RECORD, "2");
  Press();
  EXPECT_TRUE(messages_.Texts().empty());
  EXPECT_EQ(IsWindow(dialog) != FALSE, !GetParam().closes);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DropTicksTest,
    ::testing::Values(DropCase{"SearchButton", WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED), false},
                      DropCase{"EscOrCancel", WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), true},
                      DropCase{"CloseBox", WM_CLOSE, 0, true},
                      DropCase{"AltF4", WM_SYSCOMMAND, SC_CLOSE, true}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// ---- the operations' handlers are wired ----

TEST_F(MainDialogTest, SearchButtonFillsTheListAndCount) {
  OpenWithLog();
  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "2");
  Click(IDC_SEARCH);
  EXPECT_TRUE(messages_.Texts().empty());
  EXPECT_EQ(Column(2), (Strings{"JA1BBB", "JA1CCC"}));
  EXPECT_EQ(DialogItemText(Dialog(), IDC_SHOWN_COUNT), "2");
}

TEST_F(MainDialogTest, SearchFailureShowsItsMessage) {
  OpenWithLog();
  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "abc");
  Click(IDC_SEARCH);
  EXPECT_EQ(messages_.Texts(), (Strings{cw::msg::kBadRecord}));
  EXPECT_EQ(DialogItemText(Dialog(), IDC_SHOWN_COUNT), "");
}

TEST_F(MainDialogTest, UpdateButtonMarksTheTickedRows) {
  OpenWithLog();
  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "1");
  Click(IDC_SEARCH);
  ASSERT_EQ(ListView_GetItemCount(List()), 3);
  ListView_SetCheckState(List(), 1, TRUE);
  SetDlgItemTextA(Dialog(), IDC_RECEIPT_MARK, "*");
  Click(IDC_UPDATE);
  EXPECT_EQ(messages_.Texts(), (Strings{"1個のQSLカード受領を更新しました"}));
  EXPECT_EQ(Column(2), (Strings{"JA1AAA", "JA1CCC"}));
  EXPECT_EQ(DialogItemText(Dialog(), IDC_SHOWN_COUNT), "2");
}

TEST_F(MainDialogTest, HeaderClickSortsTheList) {
  OpenWithLog();
  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "1");
  Click(IDC_SEARCH);
  // A real click on the "No" header: the header tells the list, the list the dialog.
  HWND header = ListView_GetHeader(List());
  RECT item{};
  Header_GetItemRect(header, 0, &item);
  const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  const Strings ascending{"     1", "     2", "     3"};
  const Strings descending{"     3", "     2", "     1"};
  Strings orders[2];
  for (Strings& order : orders) {
    SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(header, WM_LBUTTONUP, 0, at);
    order = Column(0);
  }
  // Each click reverses the direction; where it starts depends on earlier clicks in this program.
  EXPECT_TRUE((orders[0] == descending && orders[1] == ascending) ||
              (orders[0] == ascending && orders[1] == descending))
      << orders[0][0] << " then " << orders[1][0];
  // The header shows the last sort's direction on its column.
  HDITEMA format{};
  format.mask = HDI_FORMAT;
  ASSERT_TRUE(Header_GetItem(header, 0, &format));
  EXPECT_EQ(format.fmt & (HDF_SORTUP | HDF_SORTDOWN), orders[1] == ascending ? HDF_SORTUP : HDF_SORTDOWN);

  // A new search lists the rows in record order again: no arrow.
  Click(IDC_SEARCH);
  EXPECT_EQ(Column(0), ascending);
  for (int column = 0; column < kColumns; ++column) {
    ASSERT_TRUE(Header_GetItem(header, column, &format));
    EXPECT_EQ(format.fmt & (HDF_SORTUP | HDF_SORTDOWN), 0) << column;
  }
}

// The dialog keeps its own sort texts: filled by its search, told of the
// rows its update takes off, read by its header clicks; another dialog has
// others.
TEST_F(MainDialogTest, EachDialogKeepsItsOwnSortTexts) {
  OpenWithLog();
  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "1");
  Click(IDC_SEARCH);
  cw::CSortKeys* keys = dialog_.SortKeys();
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->Rows(), 3);
  ListView_SetCheckState(List(), 1, TRUE);
  SetDlgItemTextA(Dialog(), IDC_RECEIPT_MARK, "*");
  Click(IDC_UPDATE);
  ASSERT_EQ(ListView_GetItemCount(List()), 2);
  EXPECT_EQ(keys->Rows(), 2);
  NMLISTVIEW click{};
  click.hdr.hwndFrom = List();
  click.hdr.idFrom = IDC_LIST;
  click.hdr.code = LVN_COLUMNCLICK;
  click.iItem = -1;
  click.iSubItem = 0;
  SendMessageA(Dialog(), WM_NOTIFY, IDC_LIST, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(ListView_GetItemCount(List()), 2);
  EXPECT_TRUE(keys->Covers(dialog_.List(), 0)) << "the click did not sort by the kept texts";

  CCardWatchDlg other;
  ASSERT_NE(other.SortKeys(), nullptr);
  EXPECT_NE(other.SortKeys(), keys);
  EXPECT_EQ(other.SortKeys()->Rows(), 0);
}

TEST_F(MainDialogTest, DoubleClickWithoutOrivelSaysSo) {
  OpenWithLog();
  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "1");
  Click(IDC_SEARCH);
  ListView_SetItemState(List(), 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  RECT row{};
  ListView_GetItemRect(List(), 0, &row, LVIR_LABEL);
  const LPARAM at = MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  SendMessageA(List(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessageA(List(), WM_LBUTTONUP, 0, at);
  EXPECT_EQ(messages_.Texts(), (Strings{cw::msg::kOrivelNotRunning}));
}

TEST_F(MainDialogTest, CopyDataIsLeftToTheSystem) {
  OpenWithLog();
  char bytes[] = "JA1ABC";
  COPYDATASTRUCT data{0x00020010, sizeof bytes - 1, bytes};
  EXPECT_EQ(SendMessageA(Dialog(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 0);
  EXPECT_TRUE(messages_.Texts().empty());
}

// ---- faults: reported, and nothing left half done ----

// Kept entries whose k-th block and every later one find no memory (blocks
// as small as they come, so that a small log fills several).
class EntriesOutOfMemory : public cw::CKeptEntries {
 public:
  EntriesOutOfMemory() : cw::CKeptEntries(kSmallestBlock) {}
  void FailFromBlock(int k) {
    failFrom_ = k;
    made_ = 0;
  }

 protected:
  std::unique_ptr<char[]> NewBlock(std::size_t size) override {
    if (failFrom_ > 0 && ++made_ >= failFrom_) throw std::bad_alloc();
    return cw::CKeptEntries::NewBlock(size);
  }

 private:
  int failFrom_ = 0;  // 0: never
  int made_ = 0;
};

// The main dialog over a store of those entries, with a start-up probe that may throw.
class FaultyDialog : public CCardWatchDlg {
 public:
  cw::CUnlistedContacts* Unlisted() override { return &store; }
  EntriesOutOfMemory* const entries = new EntriesOutOfMemory;  // the store's
  cw::CUnlistedContacts store{std::unique_ptr<cw::CKeptEntries>(entries)};
  enum class Probe { kReal, kNoMemory, kFault } probe = Probe::kReal;

 protected:
  int StartupRecordCount() override {
    if (probe == Probe::kNoMemory) throw std::bad_alloc();
    if (probe == Probe::kFault) throw std::logic_error("probe failed");
    return CCardWatchDlg::StartupRecordCount();
  }
};

// Every message with whether the library was loaded while it was shown.
struct Shown {
  std::string text;
  bool libraryLoaded;
  bool operator==(const Shown& other) const { return text == other.text && libraryLoaded == other.libraryLoaded; }
};
void PrintTo(const Shown& shown, std::ostream* os) { *os << shown.text << (shown.libraryLoaded ? " (loaded)" : ""); }
std::vector<Shown> g_shown;
int NoteShown(HWND, const char* text) {
  g_shown.push_back(Shown{text, GetModuleHandleA("orivel50.dll") != nullptr});
  return IDOK;
}

class FaultTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cwtest::InitListViewClass(); }
  FaultTest() {
    g_shown.clear();
    previousSink_ = cw::SetMessageSink(NoteShown);
  }
  ~FaultTest() override {
    dialog_.reset();
    cw::SetMessageSink(previousSink_);
  }

  void Open() {
    dialog_ = std::make_unique<FaultyDialog>();
    dialog_->probe = probe_;
    ASSERT_TRUE(dialog_->Create());
  }
  HWND Dialog() const { return dialog_->Handle(); }
  HWND Item(int id) const { return GetDlgItem(Dialog(), id); }
  HWND List() const { return Item(IDC_LIST); }
  void Search() {
    SetDlgItemTextA(Dialog(), IDC_START_RECORD, "1");
    SendMessageA(Item(IDC_SEARCH), BM_CLICK, 0, 0);
  }
  // The find box's status line once the call is typed into it.
  std::string FindStatus(const char* call) {
    SendMessageA(Dialog(), WM_SYSCOMMAND, IDM_FINDCALL, 0);
    HWND box = FindWindowA("#32770", kFindCaption);
    if (box == nullptr) return "(no find box)";
    SetDlgItemTextA(box, IDC_FIND_TEXT, "");
    SetDlgItemTextA(box, IDC_FIND_TEXT, call);
    return DialogItemText(box, IDC_FIND_STATUS);
  }

  cwtest::ScratchFolder folder_;
  FaultyDialog::Probe probe_ = FaultyDialog::Probe::kReal;
  std::unique_ptr<FaultyDialog> dialog_;  // goes before the folder does

 private:
  cw::MessageSink previousSink_ = nullptr;
};

// 4 unreceived cards among 200 records: 196 kept contacts fill the small
// blocks of the store four times over, so the third block is taken mid-walk.
TEST_F(FaultTest, SearchWithoutMemoryForAKeptContactLeavesNothingHalfDone) {
  constexpr int kRecords = 200;
  constexpr int kListedEvery = 50;
  constexpr int kFailingBlock = 3;
  folder_.CopyFromBin();
  std::vector<cwtest::LogLine> log;
  for (int i = 0; i < kRecords; ++i) {
    log.push_back(cwtest::Contact("JA1R" + std::to_string(1000 + i), i % kListedEvery == 0 ? "J  " : "J *"));
  }
  cwtest::WriteLog(log);
  Open();
  Search();
  ASSERT_EQ(ListView_GetItemCount(List()), kRecords / kListedEvery);
  ASSERT_EQ(DialogItemText(Dialog(), IDC_SHOWN_COUNT), "4");
  ASSERT_EQ(FindStatus("JA1R1001"), "受領済みです（No 2  26/12/01  マーク*）");
  ASSERT_TRUE(g_shown.empty());

  cwtest::EnableTrace();
  dialog_->entries->FailFromBlock(kFailingBlock);
  Search();
  // Said once, after the log was closed and the library released.
  EXPECT_EQ(g_shown, (std::vector<Shown>{{cw::msg::kOutOfMemory, false}}));
  EXPECT_EQ(ListView_GetItemCount(List()), 0);
  EXPECT_EQ(DialogItemText(Dialog(), IDC_SHOWN_COUNT), "");
  EXPECT_EQ(dialog_->store.Size(), 0u);
  EXPECT_EQ(FindStatus("JA1R1001"), cw::msg::kCallNotFound);
  const Strings calls = cwtest::TraceCalls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "OrivelOpen"), 2);  // the probe's and the walk's
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "OrivelClose"), 2);
  EXPECT_EQ(Strings(calls.end() - 2, calls.end()), (Strings{"OrivelClose", "detach"}));
  EXPECT_LT(std::count(calls.begin(), calls.end(), "ORV_readv"), kRecords) << "the walk ended at the fault";
  EXPECT_EQ(GetModuleHandleA("orivel50.dll"), nullptr);

  // The next search, with memory again, is whole.
  dialog_->entries->FailFromBlock(0);
  g_shown.clear();
  Search();
  EXPECT_TRUE(g_shown.empty());
  EXPECT_EQ(ListView_GetItemCount(List()), kRecords / kListedEvery);
  EXPECT_EQ(DialogItemText(Dialog(), IDC_SHOWN_COUNT), "4");
}

// The probe fails at start-up: the operator hears of it, and the window is
// set up all the same (columns, hide-N ticked) and searches.
TEST_F(FaultTest, StartUpProbeThatThrowsIsReportedAndTheWindowStillWorks) {
  const struct Case {
    FaultyDialog::Probe probe;
    const char* text;
  } cases[] = {{FaultyDialog::Probe::kNoMemory, cw::msg::kOutOfMemory},
               {FaultyDialog::Probe::kFault, cw::msg::kInternalError}};
  folder_.CopyFromBin();
  cwtest::WriteLog(ThreeContacts());
  for (const Case& c : cases) {
    g_shown.clear();
    probe_ = c.probe;
    Open();
    EXPECT_EQ(g_shown, (std::vector<Shown>{{c.text, false}}));
    EXPECT_EQ(Header_GetItemCount(ListView_GetHeader(List())), kColumns);
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), IDC_HIDE_N), BST_CHECKED);
    EXPECT_EQ(DialogItemText(Dialog(), IDC_START_RECORD), "");
    EXPECT_EQ(GetFocus(), Item(IDC_START_RECORD));
    Search();
    EXPECT_EQ(ListView_GetItemCount(List()), 3);
    EXPECT_EQ(DialogItemText(Dialog(), IDC_SHOWN_COUNT), "3");
    dialog_.reset();
  }
}

}  // namespace
