/*
 * Drives the real main dialog in this process by sending it window messages, and times how long
 * each send takes to return. Message boxes are diverted into g_messages, which the methods empty
 * through TakeMessages and use to tell whether a step went well. CaptureMessages therefore has to
 * come before the first CardWatchWindow. The timed methods share one pattern: prepare, pump the
 * queue, time the synchronous send, then pump again so that leftovers do not fall into the next
 * measurement.
 */
#include "cardwatch_side.h"

#include <commctrl.h>

#include <algorithm>

#include "app/main_dialog.h"
#include "framework/decimal_text.h"
#include "framework/list_view.h"
#include "framework/message_box.h"
#include "qsllist/sort.h"
#include "res/messages.h"
#include "res/resource.h"
#include "tests/support/sort_directions.h"

namespace cwbench {
namespace {

// Filled by RecordMessage and emptied by TakeMessages. Texts left here by one step would be blamed
// on the next.
std::vector<std::string> g_messages;

// Must equal the find box's title exactly, since FindWindowA looks the window up by it.
constexpr char kFindCaption[] = "コール検索";

// Answers IDOK at once, so the code that shows the message carries on without waiting for a user.
int RecordMessage(HWND, const char* text) {
  g_messages.push_back(text);
  return IDOK;
}

std::string ItemText(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// A button click as the button itself reports it to the dialog.
void ClickButton(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// A search that stops at the row cap says where to go on: an outcome, not a failure.
bool IsRowCapMessage(const std::string& text) {
  // Compares only the part before the number, because the shown text has digits where the pattern
  // has %d.
  const std::string pattern = cw::msg::kRowCapPattern;
  const std::size_t fixed = pattern.find("%d");
  return text.compare(0, fixed, pattern, 0, fixed) == 0;
}

// The question's text is dropped, not recorded, so a question never shows up in TakeMessages.
int AnswerYes(HWND, const char*) { return IDYES; }

}  // namespace

void CaptureMessages() {
  cw::SetMessageSink(RecordMessage);
  // Rows the soak's update could not write stay ticked: the next search may drop them.
  cw::SetQuestionSink(AnswerYes);
}

std::vector<std::string> TakeMessages() {
  std::vector<std::string> texts;
  // The swap hands over the texts and leaves the shared list empty in one step.
  texts.swap(g_messages);
  return texts;
}

// The list view class is registered before Create, because a dialog template with a list view
// cannot be created without it.
CardWatchWindow::CardWatchWindow() : dialog_(std::make_unique<CCardWatchDlg>()) {
  InitCommonControlsOnce();
  if (!dialog_->Create()) Fail("cannot create the main dialog");
  PumpPending();
  const std::vector<std::string> shown = TakeMessages();
  if (!shown.empty()) Fail("the main dialog's start-up said: " + shown.front());
}

CardWatchWindow::~CardWatchWindow() {
  dialog_->DestroyWindow();
  PumpPending();
}

HWND CardWatchWindow::Dialog() const { return dialog_->Handle(); }
HWND CardWatchWindow::List() const { return GetDlgItem(Dialog(), IDC_LIST); }

std::string CardWatchWindow::CountText() const { return ItemText(Dialog(), IDC_SHOWN_COUNT); }

// The returned time covers the click alone. The background index and awards are waited for
// afterwards, so that their work does not run into the next measurement, and then the messages,
// the count box and the row count are checked.
double CardWatchWindow::Search(const char* startText, int expectedRows, MemoryFigures* afterClick) {
  SetDlgItemTextA(Dialog(), IDC_START_RECORD, startText);
  PumpPending();
  const double start = NowMs();
  ClickButton(Dialog(), IDC_SEARCH);
  const double clickEnd = NowMs();
  const double elapsed = clickEnd - start;
  // Before anything queued (the list's repaint) runs.
  if (afterClick != nullptr) *afterClick = ProcessMemory();
  PumpPending();
  Unlisted().WaitForIndex();
  // Counted from the end of the click, with the pump included: an index that finished during the
  // repaint still shows at least the pump's time. The awards figure has the same starting point,
  // so it is never the smaller of the two.
  indexReadyMs_ = NowMs() - clickEnd;
  // The awards its received cards confirm, reckoned beside the index (after a
  // search of the whole log): complete too before the next run.
  Unlisted().WaitForAwards();
  awardsReadyMs_ = NowMs() - clickEnd;
  std::vector<std::string> shown = TakeMessages();
  // Reaching the row cap is a normal result, so its message is taken out before any remaining text
  // fails the run.
  shown.erase(std::remove_if(shown.begin(), shown.end(), IsRowCapMessage), shown.end());
  if (!shown.empty()) Fail("the search said: " + shown.front());
  const int rows = ListView_GetItemCount(List());
  if (CountText() != std::to_string(rows)) Fail("the count box does not match the list after the search");
  // A negative expectedRows skips this check; 0 does not, and demands an empty list.
  if (expectedRows >= 0 && rows != expectedRows) {
    Fail("the search listed " + std::to_string(rows) + " rows, not " + std::to_string(expectedRows));
  }
  return elapsed;
}

bool CardWatchWindow::NextSortDescending(int column) { return cw::SortDirectionTable[column] == 1; }

void CardWatchWindow::ResetSortDirections() { cwtest::SortDirectionsScope::Set(cwtest::kStartSortDirections); }

// Sends the dialog the notification a list gives for a header click, so the header control itself
// takes no part. The column travels in iSubItem, and iItem is -1 because no row is meant.
double CardWatchWindow::ClickHeader(int column) {
  NMLISTVIEW click{};
  click.hdr.hwndFrom = List();
  click.hdr.idFrom = IDC_LIST;
  click.hdr.code = LVN_COLUMNCLICK;
  click.iItem = -1;
  click.iSubItem = column;
  PumpPending();
  const double start = NowMs();
  SendMessageA(Dialog(), WM_NOTIFY, IDC_LIST, reinterpret_cast<LPARAM>(&click));
  const double elapsed = NowMs() - start;
  PumpPending();
  return elapsed;
}

// Ticking and filling in the mark happen before the clock starts. The result also holds any
// messages that were still waiting from before the call.
std::vector<std::string> CardWatchWindow::UpdateTicked(const std::vector<int>& tickedRows, const char* mark,
                                                       double* elapsedMs) {
  for (int row : tickedRows) ListView_SetCheckState(List(), row, TRUE);
  SetDlgItemTextA(Dialog(), IDC_RECEIPT_MARK, mark);
  PumpPending();
  const double start = NowMs();
  ClickButton(Dialog(), IDC_UPDATE);
  if (elapsedMs != nullptr) *elapsedMs = NowMs() - start;
  PumpPending();
  return TakeMessages();
}

// CheckDlgButton changes the state without sending the dialog a click notification, so nothing
// reacts at this moment.
void CardWatchWindow::SetHideN(bool hide) {
  CheckDlgButton(Dialog(), IDC_HIDE_N, hide ? BST_CHECKED : BST_UNCHECKED);
}

int CardWatchWindow::RowCount() const { return ListView_GetItemCount(List()); }

std::vector<int> CardWatchWindow::RowRecordNumbers() const {
  cw::CListView list(List());
  std::vector<int> numbers;
  char text[32];
  for (int row = 0; row < list.GetItemCount(); ++row) {
    list.GetItemText(row, 0, text, sizeof text);
    numbers.push_back(static_cast<int>(cw::ParseLeadingNumber(text)));
  }
  return numbers;
}

// With 50 rows and 3 ticked, 47 must remain in both the list and the count box, along with exactly
// one message. The row indices must be distinct: one given twice ticks a single row but lowers the
// expected count by two.
double CardWatchWindow::Update(const std::vector<int>& tickedRows, const char* mark) {
  const int before = ListView_GetItemCount(List());
  double elapsed = 0;
  const std::vector<std::string> shown = UpdateTicked(tickedRows, mark, &elapsed);
  const int after = ListView_GetItemCount(List());
  const int expected = before - static_cast<int>(tickedRows.size());
  if (shown.size() != 1 || after != expected || CountText() != std::to_string(expected)) {
    Fail("the update did not take the ticked rows off: " + std::to_string(after) + " rows left" +
         (shown.empty() ? std::string() : ", said: " + shown.front()));
  }
  return elapsed;
}

cw::CUnlistedContacts& CardWatchWindow::Unlisted() const { return *dialog_->Unlisted(); }

// Opens the box and closes it again on each call, so that every measurement starts from a fresh
// box.
double CardWatchWindow::TypeIntoFindBox(const std::string& typedBefore, char typed, int* selectedRow,
                                        std::string* status) {
  SendMessageA(Dialog(), WM_SYSCOMMAND, IDM_FINDCALL, 0);
  // #32770 is the window class of standard dialogs.
  HWND box = FindWindowA("#32770", kFindCaption);
  if (box == nullptr) Fail("the find box did not open");
  HWND edit = GetDlgItem(box, IDC_FIND_TEXT);
  SetWindowTextA(edit, typedBefore.c_str());
  // Puts the caret behind the existing text. Without this the typed character would go in at the
  // front, since setting the text leaves the caret there.
  SendMessageA(edit, EM_SETSEL, typedBefore.size(), typedBefore.size());
  PumpPending();
  // The character is cast to unsigned char below so that a byte of 0x80 or more is not
  // sign-extended; the 1 is the repeat count.
  const double start = NowMs();
  // The character as the edit box gets it from the keyboard; its change notification runs the search.
  SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(typed), 1);
  const double elapsed = NowMs() - start;
  *selectedRow = ListView_GetNextItem(List(), -1, LVNI_SELECTED);
  if (status != nullptr) {
    char text[256] = {};
    GetDlgItemTextA(box, IDC_FIND_STATUS, text, sizeof text);
    *status = text;
  }
  SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  PumpPending();
  return elapsed;
}

// The box stays open for the whole batch, because its status line keeps a running count that is
// compared with the number of calls handled so far.
std::vector<double> CardWatchWindow::TickCardsByFindBox(const std::vector<std::string>& calls) {
  SendMessageA(Dialog(), WM_SYSCOMMAND, IDM_FINDCALL, 0);
  HWND box = FindWindowA("#32770", kFindCaption);
  if (box == nullptr) Fail("the find box did not open");
  std::vector<double> samples;
  int ticked = 0;
  for (const std::string& call : calls) {
    // The text arrives as typed: its change notification selects the row.
    SetDlgItemTextA(box, IDC_FIND_TEXT, call.c_str());
    PumpPending();
    const double start = NowMs();
    // Enter in the box: the dialog manager's IDOK.
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    samples.push_back(NowMs() - start);
    PumpPending();
    // The status line names the contact ticked (the row's own call, maybe of
    // another form of the station) and the rows ticked so far.
    char status[256] = {};
    GetDlgItemTextA(box, IDC_FIND_STATUS, status, sizeof status);
    // For the third call the status must end with the count 3. An Enter that ticks nothing leaves
    // the count behind and is caught here.
    const std::string expected = "（チェック済み " + std::to_string(++ticked) + "件）";
    const std::string said = status;
    // The length is tested first: with a shorter status the subtraction would wrap round and
    // compare would throw.
    if (said.size() < expected.size() ||
        said.compare(said.size() - expected.size(), expected.size(), expected) != 0) {
      Fail("Enter ticked no row for " + call + ": " + said);
    }
  }
  // Closes the box by its Cancel command, so a later FindWindowA does not meet this one.
  SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  PumpPending();
  return samples;
}

}  // namespace cwbench
