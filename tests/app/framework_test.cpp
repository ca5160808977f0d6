// The dialog framework on the program's own templates: message maps, data
// exchange, modal and modeless runs, the application object, the wrappers.
#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "framework/app_base.h"
#include "framework/button.h"
#include "framework/dialog.h"
#include "framework/list_batch.h"
#include "framework/message_box.h"
#include "framework/wait_cursor.h"
#include "res/messages.h"
#include "res/resource.h"
#include "test_support.h"

namespace {

using cwtest::DialogItemText;

// The limit DoDataExchange puts on the start box: "123" just fits it and "12345" is over it, which
// the limit test relies on.
constexpr int kStartLimit = 3;
// Not zero, so it can be told from the 0 a sender gets when the handler passes the notice on.
constexpr LRESULT kNotifyAnswer = 1234;

// What the search button's handler of the probe dialog throws.
enum class Fault { kNone, kNoMemory, kRuntimeError, kNotAnException };

// The main template with a map of its own and two transferred boxes.
class ProbeDialog : public cw::CDialogBase {
 public:
  ProbeDialog() : cw::CDialogBase(IDD_MAIN) {}

  std::string start;
  std::string mark;
  int clicks = 0;
  int changes = 0;
  int notifies = 0;
  int inserts = 0;  // rows the list said it inserted
  Fault throwOnClick = Fault::kNone;
  bool passNotifyOn = false;
  int initCalls = 0;

 protected:
  BOOL OnInitDialog() override {
    ++initCalls;
    return cw::CDialogBase::OnInitDialog();
  }
  // The order counts. The start text is copied first and then checked, and the mark comes last, so
  // an overlong start text stops the transfer before the mark is touched.
  // MaxCharsLimitsTypingAndStopsAnOverlongSave depends on this.
  void DoDataExchange(cw::CDataExchange& dx) override {
    cw::DDX_Text(dx, IDC_START_RECORD, start);
    cw::DDV_MaxChars(dx, start, kStartLimit);
    cw::DDX_Text(dx, IDC_RECEIPT_MARK, mark);
  }
  bool OnMessage(cw::Message& m) override;

 private:
  // The click is counted before anything is thrown, so a test can see that the handler ran even
  // when it ended in a fault.
  void OnSearchClicked(cw::Message&) {
    ++clicks;
    switch (throwOnClick) {
      case Fault::kNoMemory:
        throw std::bad_alloc();
      case Fault::kRuntimeError:
        throw std::runtime_error("handler failed");
      case Fault::kNotAnException:
        // An int does not derive from std::exception, so a handler for that type misses it; it
        // takes a catch-all to stop this one.
        throw 42;
      case Fault::kNone:
        break;
    }
  }
  void OnStartChanged(cw::Message&) { ++changes; }
  void OnListInsert(cw::Message&) { ++inserts; }
  // The answer is set either way. With passNotifyOn the handler then clears handled, and the
  // sender gets the dialog manager's 0 instead of kNotifyAnswer.
  void OnListNotify(cw::Message& m) {
    ++notifies;
    m.result = kNotifyAnswer;
    if (passNotifyOn) m.handled = false;
  }

  static const cw::MessageEntry<ProbeDialog> kMap[];
};

// An entry matches on message, notification code and control id together, so the two list entries
// differ by code alone. As a static member the table may name the private handlers.
const cw::MessageEntry<ProbeDialog> ProbeDialog::kMap[] = {
    {WM_COMMAND, BN_CLICKED, IDC_SEARCH, &ProbeDialog::OnSearchClicked},
    {WM_COMMAND, EN_CHANGE, IDC_START_RECORD, &ProbeDialog::OnStartChanged},
    {WM_NOTIFY, NM_DBLCLK, IDC_LIST, &ProbeDialog::OnListNotify},
    {WM_NOTIFY, LVN_INSERTITEM, IDC_LIST, &ProbeDialog::OnListInsert},
};

// Defined after the map, where its size is known.
bool ProbeDialog::OnMessage(cw::Message& m) {
  // The base class sees a message only when the map's dispatch returns false, so an entry of this
  // map goes before the base's own treatment of the same message.
  return cw::DispatchMessageMap(*this, kMap, m) || cw::CDialogBase::OnMessage(m);
}

// Each test gets a fresh ProbeDialog with its modeless window already created. The window goes
// when dialog_ is destroyed, so a test need not close it.
class FrameworkTest : public ::testing::Test {
 protected:
  // Done once, before the first dialog of the suite: the template holds a list view, and the
  // system does not create a dialog with a control whose window class is unregistered.
  static void SetUpTestSuite() { cwtest::InitListViewClass(); }
  void SetUp() override { ASSERT_TRUE(dialog_.Create()); }

  HWND Dialog() const { return dialog_.Handle(); }
  HWND Item(int id) const { return GetDlgItem(dialog_.Handle(), id); }

  // Plays the part of the control sending the notice. SendMessage returns after the dialog has
  // dealt with it, so the header may live on the stack, and the return value is the answer the
  // control itself would get.
  LRESULT SendNotify(int id, UINT code) {
    NMHDR header{Item(id), static_cast<UINT_PTR>(id), code};
    return SendMessageA(Dialog(), WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
  }

  ProbeDialog dialog_;
};

TEST_F(FrameworkTest, InitDialogRunsOnceWithTheWindowKnown) {
  EXPECT_EQ(dialog_.initCalls, 1);
  EXPECT_TRUE(IsWindow(Dialog()));
  EXPECT_EQ(reinterpret_cast<ProbeDialog*>(GetWindowLongPtrA(Dialog(), DWLP_USER)), &dialog_);
}

TEST_F(FrameworkTest, EntriesMatchMessageCodeAndControl) {
  dialog_.changes = 0;  // the initial transfer into the boxes changed them too
  SendMessageA(Item(IDC_SEARCH), BM_CLICK, 0, 0);
  EXPECT_EQ(dialog_.clicks, 1);
  EXPECT_EQ(dialog_.changes, 0);

  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "7");  // EN_CHANGE from the start box
  EXPECT_EQ(dialog_.changes, 1);
  EXPECT_EQ(dialog_.clicks, 1);

  // Same code from another control, another code from the same control: no entry.
  SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_UPDATE, BN_CLICKED), reinterpret_cast<LPARAM>(Item(IDC_UPDATE)));
  SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_SETFOCUS), reinterpret_cast<LPARAM>(Item(IDC_SEARCH)));
  SendNotify(IDC_LIST, NM_CLICK);
  EXPECT_EQ(dialog_.clicks, 1);
  EXPECT_EQ(dialog_.changes, 1);
  EXPECT_EQ(dialog_.notifies, 0);
}

TEST_F(FrameworkTest, NotifyResultReachesTheSender) {
  EXPECT_EQ(SendNotify(IDC_LIST, NM_DBLCLK), kNotifyAnswer);
  EXPECT_EQ(dialog_.notifies, 1);
}

// While a batch of rows goes in, the list's notices of that kind end at the
// dialog's window; every other notice, and the same kind afterwards, reach
// the dialog procedure as before.
TEST_F(FrameworkTest, SkippedNoticesEndBeforeTheDialogProcedureOnlyWhileTheScopeLives) {
  cw::CListView list(Item(IDC_LIST));
  // Appends, since the current row count is the next free index. The list tells its parent of each
  // row with LVN_INSERTITEM, which is what inserts counts.
  auto insertRows = [&list](int count) {
    for (int i = 0; i < count; ++i) list.InsertItem(list.GetItemCount(), "row");
  };
  insertRows(2);
  ASSERT_EQ(dialog_.inserts, 2);
  {
    cw::CSkippedNotices skipped(list, LVN_INSERTITEM);
    insertRows(3);
    EXPECT_EQ(dialog_.inserts, 2) << "skipped";
    EXPECT_EQ(SendNotify(IDC_LIST, NM_DBLCLK), kNotifyAnswer) << "another kind passes";
    EXPECT_EQ(dialog_.notifies, 1);
  }
  insertRows(1);
  EXPECT_EQ(dialog_.inserts, 3) << "the scope gone, the notices come again";
  // Skipping holds back the notices, not the rows: 2 + 3 + 1 rows are in the list, while inserts
  // counted 2 + 1.
  EXPECT_EQ(list.GetItemCount(), 6);
}

// Scopes on one dialog nest: each skips its own kind, and everything else
// still reaches the dialog procedure once (not round and round the scopes).
TEST_F(FrameworkTest, SkippedNoticeScopesNestOnOneDialog) {
  cw::CListView list(Item(IDC_LIST));
  {
    cw::CSkippedNotices outer(list, LVN_INSERTITEM);
    {
      cw::CSkippedNotices inner(list, LVN_DELETEITEM);
      list.InsertItem(0, "row");
      EXPECT_EQ(dialog_.inserts, 0) << "the outer scope's kind, past the inner one";
      EXPECT_EQ(SendNotify(IDC_LIST, NM_DBLCLK), kNotifyAnswer) << "neither scope's kind";
      EXPECT_EQ(dialog_.notifies, 1);
      list.DeleteAllItems();
    }
    list.InsertItem(0, "row");
    EXPECT_EQ(dialog_.inserts, 0) << "the outer scope outlives the inner one";
    EXPECT_EQ(SendNotify(IDC_LIST, NM_DBLCLK), kNotifyAnswer);
    EXPECT_EQ(dialog_.notifies, 2);
  }
  // The row inserted after DeleteAllItems is still there at index 0, so index 1 appends.
  list.InsertItem(1, "row");
  EXPECT_EQ(dialog_.inserts, 1) << "both gone, the dialog's own procedure is back";
  EXPECT_EQ(SendNotify(IDC_LIST, NM_DBLCLK), kNotifyAnswer);
  EXPECT_EQ(dialog_.notifies, 3);
}

TEST_F(FrameworkTest, HandlerCanAskForDefaultProcessing) {
  dialog_.passNotifyOn = true;
  EXPECT_EQ(SendNotify(IDC_LIST, NM_DBLCLK), 0);  // the dialog manager's answer
  EXPECT_EQ(dialog_.notifies, 1);
}

// Nothing unwinds into the system's code, and the operator hears of every
// fault: want of memory in its own words, anything else as an internal error.
TEST_F(FrameworkTest, ExceptionInAHandlerIsReportedAndStaysInsideTheProcedure) {
  const struct Case {
    Fault fault;
    const char* text;
  } cases[] = {{Fault::kNoMemory, cw::msg::kOutOfMemory},
               {Fault::kRuntimeError, cw::msg::kInternalError},
               {Fault::kNotAnException, cw::msg::kInternalError}};
  for (const Case& c : cases) {
    // A new capture for each case, so its texts start empty and hold this fault's messages alone.
    cwtest::MessageCapture messages;
    dialog_.clicks = 0;
    dialog_.throwOnClick = c.fault;
    SendMessageA(Item(IDC_SEARCH), BM_CLICK, 0, 0);
    // The second click shows that the first fault left the dialog procedure working, and that a
    // repeated fault is reported again.
    SendMessageA(Item(IDC_SEARCH), BM_CLICK, 0, 0);
    EXPECT_EQ(dialog_.clicks, 2);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{c.text, c.text}));
    EXPECT_TRUE(IsWindow(Dialog()));
  }
  dialog_.throwOnClick = Fault::kNone;
  cwtest::MessageCapture messages;
  SendMessageA(Item(IDC_SEARCH), BM_CLICK, 0, 0);
  EXPECT_TRUE(messages.Texts().empty());
}

// The real box of a fault: the program's caption, the text, one OK button.
struct FaultBox {
  std::string caption;
  std::string text;
  std::vector<int> buttons;
};
// A timer callback gets no pointer from its caller, so what it reads from the box comes back to
// the test through this global.
FaultBox g_faultBox;
// The test's own dialog. It has the same window class as a message box, so the search has to pass
// over it.
HWND g_faultOwner = nullptr;

// Collects the control ids of the box's buttons, leaving out children of other classes such as the
// text. Returning TRUE keeps the enumeration going to the last child.
BOOL CALLBACK NoteButton(HWND child, LPARAM buttons) {
  char className[32] = {};
  GetClassNameA(child, className, sizeof className);
  if (std::string(className) == "Button") reinterpret_cast<std::vector<int>*>(buttons)->push_back(GetDlgCtrlID(child));
  return TRUE;
}

// Runs inside the message box's own modal loop, while the test is still waiting in SendMessageA.
// It walks the top-level dialogs, each search starting after the last one found, until it meets a
// visible one of this thread that is not the owner; box is null when there is none.
void CALLBACK ReadAndCloseFaultBox(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = nullptr;
  while ((box = FindWindowExA(nullptr, box, "#32770", nullptr)) != nullptr) {
    if (box != g_faultOwner && GetWindowThreadProcessId(box, nullptr) == GetCurrentThreadId() && IsWindowVisible(box)) {
      break;
    }
  }
  // The timer goes on ticking until the test stops it. A caption already noted means the box was
  // read, and reading it again would add its buttons to the list a second time.
  if (box == nullptr || !g_faultBox.caption.empty()) return;
  char text[512] = {};
  GetWindowTextA(box, text, sizeof text);
  g_faultBox.caption = text;
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the static text of a message box
  g_faultBox.text = text;
  EnumChildWindows(box, NoteButton, reinterpret_cast<LPARAM>(&g_faultBox.buttons));
  // Posted rather than sent, so this callback returns before the box acts on its OK and closes.
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST_F(FrameworkTest, FaultBoxHasTheProgramsCaptionAndOneOkButton) {
  // The global outlives a test run, and a caption left in it would make the callback return
  // without closing the box.
  g_faultBox = FaultBox{};
  g_faultOwner = Dialog();
  dialog_.throwOnClick = Fault::kRuntimeError;
  // No MessageCapture is in place here, so the fault opens a real box that blocks the click below.
  // The timer must be running before that click, or nothing would close the box.
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, ReadAndCloseFaultBox);
  SendMessageA(Item(IDC_SEARCH), BM_CLICK, 0, 0);  // returns once the box is closed
  // SetTimer without a window ignores the id it is given, so the timer is stopped by the id it
  // returned.
  KillTimer(nullptr, timer);
  EXPECT_EQ(g_faultBox.caption, cw::ApplicationTitle());
  EXPECT_EQ(g_faultBox.text, cw::msg::kInternalError);
  EXPECT_EQ(g_faultBox.buttons, std::vector<int>{IDOK});
}

TEST_F(FrameworkTest, TextTransfersBothWays) {
  dialog_.start = "12";
  dialog_.mark = "*";
  // False carries the members into the boxes, true carries the boxes into the members.
  ASSERT_TRUE(dialog_.UpdateData(false));
  EXPECT_EQ(DialogItemText(Dialog(), IDC_START_RECORD), "12");
  EXPECT_EQ(DialogItemText(Dialog(), IDC_RECEIPT_MARK), "*");

  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "ab");
  SetDlgItemTextA(Dialog(), IDC_RECEIPT_MARK, "");
  ASSERT_TRUE(dialog_.UpdateData(true));
  EXPECT_EQ(dialog_.start, "ab");
  EXPECT_EQ(dialog_.mark, "");
}

TEST_F(FrameworkTest, MaxCharsLimitsTypingAndStopsAnOverlongSave) {
  ASSERT_TRUE(dialog_.UpdateData(false));
  EXPECT_EQ(SendMessageA(Item(IDC_START_RECORD), EM_GETLIMITTEXT, 0, 0), kStartLimit);

  dialog_.mark = "old";
  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "12345");  // set by program: no limit applies
  SetDlgItemTextA(Dialog(), IDC_RECEIPT_MARK, "new");
  EXPECT_FALSE(dialog_.UpdateData(true));
  // The text was copied before its check failed, so after a refused save the object holds the bad
  // value (5 characters against a limit of 3) beside an old mark. A false result does not mean the
  // members are unchanged.
  EXPECT_EQ(dialog_.start, "12345");
  EXPECT_EQ(dialog_.mark, "old");  // the transfer stopped at the failed validation
  EXPECT_EQ(GetFocus(), Item(IDC_START_RECORD));

  SetDlgItemTextA(Dialog(), IDC_START_RECORD, "123");
  EXPECT_TRUE(dialog_.UpdateData(true));
  EXPECT_EQ(dialog_.mark, "new");
}

TEST_F(FrameworkTest, ControlAttachesAWrapper) {
  cw::CButtonCtl box;
  cw::CDataExchange dx(Dialog(), false);
  cw::DDX_Control(dx, IDC_HIDE_N, box);
  ASSERT_EQ(box.Handle(), Item(IDC_HIDE_N));
  // Set through the wrapper and read through the system, then the other way round: the wrapper has
  // to work on the control itself and not on a remembered state.
  box.SetCheck(BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(Dialog(), IDC_HIDE_N), static_cast<UINT>(BST_CHECKED));
  CheckDlgButton(Dialog(), IDC_HIDE_N, BST_UNCHECKED);
  EXPECT_EQ(box.GetCheck(), BST_UNCHECKED);
}

TEST_F(FrameworkTest, DestroyingTheObjectDestroysItsModelessWindow) {
  HWND window = nullptr;
  {
    ProbeDialog other;
    ASSERT_TRUE(other.Create());
    // Noted here because the object, and with it Handle(), is gone by the time the window is
    // checked.
    window = other.Handle();
    ASSERT_TRUE(IsWindow(window));
  }
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(FrameworkTest, DestroyedWindowLeavesTheObjectDetached) {
  HWND window = Dialog();
  dialog_.DestroyWindow();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(dialog_.Handle(), nullptr);
  // With no window there is nothing to read from, and the transfer answers false.
  EXPECT_FALSE(dialog_.UpdateData(true));
}

// ---- modal runs ----

// Posts a command to the dialog that has just opened (a timer inside its modal loop).
HWND g_modalDialog = nullptr;
WPARAM g_command = 0;
// Waits for a visible dialog of this thread and posts g_command to it once. g_modalDialog is both
// the record of the dialog met and the guard: a later tick that finds the same window returns
// without posting again.
void CALLBACK SendCommandToModal(HWND, UINT, UINT_PTR, DWORD) {
  HWND about = nullptr;
  while ((about = FindWindowExA(nullptr, about, "#32770", nullptr)) != nullptr) {
    if (GetWindowThreadProcessId(about, nullptr) == GetCurrentThreadId() && IsWindowVisible(about)) break;
  }
  if (about == nullptr || about == g_modalDialog) return;
  g_modalDialog = about;
  PostMessageA(about, WM_COMMAND, g_command, 0);
}

struct ModalCase {
  const char* name;
  WPARAM command;
  INT_PTR result;
};
// Names the case in test listings.
void PrintTo(const ModalCase& c, std::ostream* os) { *os << c.name; }

class ModalTest : public ::testing::TestWithParam<ModalCase> {};

TEST_P(ModalTest, EndsWithTheCommandsResult) {
  // Must be cleared before each run. The system may reuse a window handle, and a stale one equal
  // to the new dialog's would make the callback take it for answered, leaving DoModal waiting.
  g_modalDialog = nullptr;
  g_command = GetParam().command;
  cw::CDialogBase about(IDD_ABOUTBOX);
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, SendCommandToModal);
  const INT_PTR result = about.DoModal();
  KillTimer(nullptr, timer);
  EXPECT_EQ(result, GetParam().result);
  // Shows that the timer really met the dialog, so the result came from the posted command and not
  // from a DoModal that returned early.
  EXPECT_NE(g_modalDialog, nullptr);
  EXPECT_FALSE(IsWindow(g_modalDialog));
  EXPECT_EQ(about.Handle(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Commands, ModalTest,
                         ::testing::Values(ModalCase{"Ok", MAKEWPARAM(IDOK, BN_CLICKED), IDOK},
                                           ModalCase{"Cancel", MAKEWPARAM(IDCANCEL, BN_CLICKED), IDCANCEL}),
                         [](const ::testing::TestParamInfo<ModalCase>& info) { return std::string(info.param.name); });

TEST(ModalRun, MissingTemplateFailsWithoutAWindow) {
  constexpr UINT kNoSuchTemplate = 4242;
  cw::CDialogBase nothing(kNoSuchTemplate);
  // The same value the system's own DialogBoxParam gives on failure, and distinct from the IDOK
  // and IDCANCEL results above.
  EXPECT_EQ(nothing.DoModal(), -1);
  EXPECT_FALSE(nothing.Create());
}

// ---- the application object ----

class ProbeApp : public cw::CWinAppBase {
 public:
  BOOL InitInstance() override {
    ++starts;
    instanceSeen = Instance();
    return startResult;
  }
  int ExitInstance() override { return exitCode; }
  bool OnCommand(cw::Message& m) override;

  int starts = 0;
  int helps = 0;
  HINSTANCE instanceSeen = nullptr;
  BOOL startResult = FALSE;
  int exitCode = 0;

 private:
  // Counts the command, then hands it to the inherited OnHelp, so the base class's treatment of
  // help runs in the test too.
  void OnHelpCommand(cw::Message& m) {
    ++helps;
    OnHelp(m);
  }
  static const cw::MessageEntry<ProbeApp> kMap[];
};

// The notification code is 0, as in a command chosen from a menu; the help test sends the same
// code.
const cw::MessageEntry<ProbeApp> ProbeApp::kMap[] = {
    {WM_COMMAND, 0, cw::kIdHelp, &ProbeApp::OnHelpCommand},
};

// Unlike ProbeDialog::OnMessage this has no base class fallback: a command without an entry gives
// the dispatch's own result.
bool ProbeApp::OnCommand(cw::Message& m) { return cw::DispatchMessageMap(*this, kMap, m); }

TEST(Application, RunCallsTheStartUpHookOnceAndEndsWithTheExitCode) {
  constexpr int kExitCode = 7;
  ProbeApp app;
  app.exitCode = kExitCode;
  EXPECT_EQ(cw::CWinAppBase::Current(), &app);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // Whatever the start-up hook answers, the run ends with ExitInstance's value, here 7. The count
  // is reset on each pass, so 1 means one call per run.
  for (BOOL startResult : {FALSE, TRUE}) {
    app.starts = 0;
    app.startResult = startResult;
    EXPECT_EQ(cw::RunApplication(instance), kExitCode);
    EXPECT_EQ(app.starts, 1);
    EXPECT_EQ(app.instanceSeen, instance);
    EXPECT_EQ(cw::ResourceModule(), instance);
  }
}

TEST(Application, NoApplicationObjectMeansFailure) {
  // Holds after the test above because its ProbeApp, a local, is destroyed at its end and must no
  // longer be the current one.
  ASSERT_EQ(cw::CWinAppBase::Current(), nullptr);
  EXPECT_NE(cw::RunApplication(GetModuleHandleA(nullptr)), 0);
  EXPECT_EQ(cw::ResourceModule(), GetModuleHandleA(nullptr));
}

TEST(Application, UnhandledHelpCommandReachesTheApplication) {
  cwtest::InitListViewClass();
  // Declared before the dialog, so it is destroyed after it and is there for as long as the dialog
  // may pass commands on.
  ProbeApp app;
  ProbeDialog dialog;
  ASSERT_TRUE(dialog.Create());
  // ProbeDialog's map has no entry for this id, so the command falls to CDialogBase::OnMessage and
  // reaches the application from there.
  SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(cw::kIdHelp, 0), 0);
  EXPECT_EQ(app.helps, 1);
  EXPECT_TRUE(IsWindow(dialog.Handle()));
}

// ---- wait cursor ----

TEST(WaitCursor, ShowsTheHourglassWhileAlive) {
  // The system's cursors are shared: LoadCursor gives the same handle each time, which lets the
  // checks below compare handles.
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  // Starts from a known cursor, as the last check expects the wait cursor's end to bring back the
  // one that was set before it.
  SetCursor(arrow);
  {
    cw::CWaitCursor wait;
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
  }
  EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
