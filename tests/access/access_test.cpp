// What a screen reader hears: the live-region events of the count box and
// the find box's status line, seen by a WinEvent hook as a reader sees them,
// and the names of the edit boxes and the list.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "access/accessibility.h"
#include "access/annotation_ids.h"
#include "app/main_dialog.h"
#include "dialog_test_support.h"
#include "remote_dialog.h"
#include "res/messages.h"
#include "res/resource.h"
#include "test_support.h"

namespace {

using cw::access::kLiveRegionChanged;
constexpr char kFindCaption[] = "コール検索";

// One event as the hook saw it, with the window's text when it came.
struct LiveEvent {
  HWND window;
  LONG object;
  LONG child;
  std::string text;
};
std::vector<LiveEvent> g_events;

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (event != kLiveRegionChanged) return;
  g_events.push_back({window, object, child, cwtest::DialogItemText(GetParent(window), GetDlgCtrlID(window))});
}

class AccessTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cwtest::InitListViewClass(); }
  void SetUp() override {
    g_events.clear();
    // Out of context: the events come as messages of this thread, as to a reader's.
    hook_ = SetWinEventHook(kLiveRegionChanged, kLiveRegionChanged, nullptr, &OnWinEvent, GetCurrentProcessId(), 0,
                            WINEVENT_OUTOFCONTEXT);
    folder_.CopyFromBin();
    cwtest::WriteLog({cwtest::Contact("JA1AAA", "J  "), cwtest::Contact("JA1BBB", "J  "),
                      cwtest::Contact("JA1CCC", "J *")});
    ASSERT_TRUE(dialog_.Create());
  }
  void TearDown() override {
    if (hook_ != nullptr) UnhookWinEvent(hook_);
  }

  HWND Item(int id) const { return GetDlgItem(dialog_.Handle(), id); }
  // The events for window so far, once the queue has handed over at least
  // count of them (or what it has, when they do not come in time).
  std::vector<LiveEvent> EventsFor(HWND window, std::size_t count = 0) {
    std::vector<LiveEvent> events;
    cwtest::WaitUntil([&] {
      events.clear();
      for (const LiveEvent& e : g_events) {
        if (e.window == window) events.push_back(e);
      }
      return events.size() >= count;
    });
    return events;
  }
  HWND OpenFindBox() {
    SendMessageA(dialog_.Handle(), WM_SYSCOMMAND, IDM_FINDCALL, 0);
    return FindWindowA("#32770", kFindCaption);
  }
  void Search() {
    SetDlgItemTextA(dialog_.Handle(), IDC_START_RECORD, "1");
    SendMessageA(Item(IDC_SEARCH), BM_CLICK, 0, 0);
  }

  HWINEVENTHOOK hook_ = nullptr;
  cwtest::ScratchFolder folder_;
  cwtest::MessageCapture messages_;
  cwtest::TestSettingsFile settings_{""};
  CCardWatchDlg dialog_;  // last: its window goes before the folder does
};

TEST_F(AccessTest, SearchAnnouncesTheCountBox) {
  ASSERT_NE(hook_, nullptr);
  const HWND count = Item(IDC_SHOWN_COUNT);
  Search();
  std::vector<LiveEvent> events = EventsFor(count, 1);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().text, "2");
  EXPECT_EQ(events.back().object, OBJID_CLIENT);
  EXPECT_EQ(events.back().child, CHILDID_SELF);

  // Ticked and updated: the count box changes, and says so again.
  ListView_SetCheckState(Item(IDC_LIST), 0, TRUE);
  SetDlgItemTextA(dialog_.Handle(), IDC_RECEIPT_MARK, "J");
  const std::size_t before = events.size();
  SendMessageA(Item(IDC_UPDATE), BM_CLICK, 0, 0);
  events = EventsFor(count, before + 1);
  ASSERT_GT(events.size(), before);
  EXPECT_EQ(events.back().text, "1");
}

TEST_F(AccessTest, EnterInTheFindBoxAnnouncesItsStatusLineOnceEachChange) {
  Search();
  const HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  const HWND status = GetDlgItem(box, IDC_FIND_STATUS);

  // A row found says nothing: the status line stays empty.
  SetDlgItemTextA(box, IDC_FIND_TEXT, "JA1BBB");
  EXPECT_TRUE(EventsFor(status).empty());

  SendMessageA(box, WM_COMMAND, IDOK, 0);
  std::vector<LiveEvent> events = EventsFor(status, 1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].text.rfind("JA1BBB（No ", 0), 0u) << events[0].text;
  EXPECT_NE(events[0].text.find("にチェックを付けました（チェック済み 1件）"), std::string::npos) << events[0].text;
  EXPECT_EQ(events[0].text, cwtest::DialogItemText(box, IDC_FIND_STATUS));

  // Typing on with the same answer says it once; then why the call is not listed.
  const struct {
    const char* typed;
    std::size_t events;
  } steps[] = {{"JA1C", 2}, {"JA1CC", 2}, {"JA1CCC", 3}};
  for (const auto& step : steps) {
    SetDlgItemTextA(box, IDC_FIND_TEXT, step.typed);
    events = EventsFor(status, step.events);  // each key's event taken as it comes, as a reader takes it
  }
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].text, cw::msg::kCallNotFound);
  EXPECT_EQ(events[2].text.rfind("受領済みです（No 3", 0), 0u) << events[2].text;
  EXPECT_EQ(events[2].text, cwtest::DialogItemText(box, IDC_FIND_STATUS));
}

// The lines under the edit box are heard as the status line is: the contact
// Enter will tick, and the station's received one; each once as it changes.
TEST_F(AccessTest, TheLinesUnderTheFindBoxsEditBoxAreAnnounced) {
  cwtest::WriteLog({cwtest::Contact("JH6YZ", "J *"), cwtest::Contact("JH6YZ", "J  ")});
  Search();
  const HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  const HWND nextTick = GetDlgItem(box, IDC_FIND_NEXT_TICK);
  const HWND received = GetDlgItem(box, IDC_FIND_RECEIVED);

  SetDlgItemTextA(box, IDC_FIND_TEXT, "JH6YZ");
  std::vector<LiveEvent> next = EventsFor(nextTick, 1);
  std::vector<LiveEvent> before = EventsFor(received, 1);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].text, "Enterで No 2（26/12/01 1230 7）にチェックを付けます");
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0].text, "この局の受領済み: No 1（26/12/01 マーク*）");
  EXPECT_EQ(next[0].object, OBJID_CLIENT);

  // Enter ticks it: both lines empty, and say so once.
  SendMessageA(box, WM_COMMAND, IDOK, 0);
  next = EventsFor(nextTick, 2);
  before = EventsFor(received, 2);
  ASSERT_EQ(next.size(), 2u);
  EXPECT_EQ(next[1].text, "");
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(before[1].text, "");
}

TEST_F(AccessTest, TheLabelBeforeEachBoxIsItsStaticTextAndNoneStandsBeforeTheList) {
  EXPECT_EQ(cw::access::LabelBefore(Item(IDC_START_RECORD)), "開始レコード番号");
  EXPECT_EQ(cw::access::LabelBefore(Item(IDC_SHOWN_COUNT)), "表示未受領件数");
  EXPECT_EQ(cw::access::LabelBefore(Item(IDC_RECEIPT_MARK)), "受領マーク");
  EXPECT_EQ(cw::access::LabelBefore(Item(IDC_LIST)), "") << "a button stands before the list";
}

// The name a reader gets for a window, through the system's accessibility layer.
std::string AccessibleName(HWND window) {
  IAccessible* accessible = nullptr;
  // IID_IAccessible {618736e0-3c3d-11cf-810c-00aa00389b71}, not taken from a
  // library: two of MinGW's define it.
  const GUID accessibleInterface = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), accessibleInterface,
                                        reinterpret_cast<void**>(&accessible)))) {
    return "(no accessible object)";
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::string text;
  if (SUCCEEDED(accessible->get_accName(self, &name)) && name != nullptr) {
    char bytes[512] = {};
    WideCharToMultiByte(CP_ACP, 0, name, -1, bytes, sizeof bytes, nullptr, nullptr);
    text = bytes;
    SysFreeString(name);
  }
  accessible->Release();
  return text;
}

// Whether this system's accessibility layer gives a reader the names set
// through the annotation service: tried on a window of the test's own.
bool SystemHonoursAnnotations() {
  using cw::access::kAccPropServicesClass;
  using cw::access::kAccPropServicesInterface;
  using cw::access::kNameProperty;
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(kAccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER, kAccPropServicesInterface,
                              reinterpret_cast<void**>(&services)))) {
    return false;
  }
  HWND probe = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  wchar_t name[] = L"probe";
  services->SetHwndPropStr(probe, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kNameProperty, name);
  const bool honoured = AccessibleName(probe) == "probe";
  services->ClearHwndProps(probe, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &kNameProperty, 1);
  services->Release();
  DestroyWindow(probe);
  return honoured;
}

// Every edit box and the list have a name: the label before it, the list's
// own (its window text too, for systems that take the name from there), and
// the find box's caption for its edit box, which has no label.
TEST_F(AccessTest, ReaderHearsTheNames) {
  const HRESULT apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  EXPECT_EQ(AccessibleName(Item(IDC_START_RECORD)), "開始レコード番号");
  EXPECT_EQ(AccessibleName(Item(IDC_SHOWN_COUNT)), "表示未受領件数");
  EXPECT_EQ(AccessibleName(Item(IDC_RECEIPT_MARK)), "受領マーク");
  EXPECT_EQ(AccessibleName(Item(IDC_LIST)), cw::msg::kListName);
  const HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  if (SystemHonoursAnnotations()) {
    EXPECT_EQ(AccessibleName(GetDlgItem(box, IDC_FIND_TEXT)), kFindCaption);
  } else {
    std::printf("this system gives no names set through annotations: the find box's edit box goes unnamed\n");
  }
  if (SUCCEEDED(apartment)) CoUninitialize();
}

}  // namespace
