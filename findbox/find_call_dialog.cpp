#include "findbox/find_call_dialog.h"

#include "access/accessibility.h"
#include "findbox/box_place.h"
#include "findbox/call_search.h"
#include "findbox/chosen_row.h"
#include "framework/wait_cursor.h"
#include "halfwidth/ascii_box.h"
#include "listkeys/copy_text.h"
#include "newawards/list_awards.h"
#include "qsllist/row_text.h"
#include "res/messages.h"
#include "res/resource.h"
#include "tickguard/tick_guard.h"
#include "unlisted/unlisted_status.h"

namespace cw {
namespace {

// The columns of the list of contacts: a column of the main list, and its
// share of the list's width in percent.
struct ChoiceColumn {
  int column;
  int percent;
};
constexpr ChoiceColumn kChoiceColumns[] = {
    {kColNo, 18}, {kColDate, 26}, {kColTime, 18}, {kColFreq, 16}, {kColMode, 18}};
constexpr int kWholePercent = 100;
constexpr int kChoiceNoColumn = 0;  // the list of contacts' own column of the No
// Pixels between the box and the row it keeps clear of.
constexpr int kGapToRow = 4;

}  // namespace

const MessageEntry<CFindCallDlg> CFindCallDlg::kMessageMap[] = {
    {WM_COMMAND, EN_CHANGE, IDC_FIND_TEXT, &CFindCallDlg::OnTextChange},
    {WM_NOTIFY, LVN_ITEMCHANGED, IDC_FIND_CONTACTS, &CFindCallDlg::OnChoiceChanged},
    {WM_NOTIFY, NM_DBLCLK, IDC_FIND_CONTACTS, &CFindCallDlg::OnChoiceDoubleClick},
    {WM_NOTIFY, NM_CUSTOMDRAW, IDC_FIND_CONTACTS, &CFindCallDlg::OnChoiceCustomDraw},
    {WM_DESTROY, 0, 0, &CFindCallDlg::OnDestroy},
};

CFindCallDlg::CFindCallDlg() : CDialogBase(IDD_FIND_CALL) {}

bool CFindCallDlg::Open(CQslListHost& host) {
  host_ = &host;
  list_ = &host.List();
  unlisted_ = host.Unlisted();
  return Create(host.Window());
}

bool CFindCallDlg::OnMessage(Message& m) {
  return DispatchMessageMap(*this, kMessageMap, m) || CDialogBase::OnMessage(m);
}

BOOL CFindCallDlg::OnInitDialog() {
  CDialogBase::OnInitDialog();
  KeepImeOut(GetDlgItem(IDC_FIND_TEXT));
  access::AnnotateFindBox(m_hWnd);

  choiceList_.Attach(GetDlgItem(IDC_FIND_CONTACTS));
  choiceList_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  RECT client{};
  GetClientRect(choiceList_.Handle(), &client);
  for (int i = 0; i < static_cast<int>(sizeof kChoiceColumns / sizeof kChoiceColumns[0]); ++i) {
    LVCOLUMNA header{};
    header.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    header.fmt = LVCFMT_LEFT;
    header.cx = client.right * kChoiceColumns[i].percent / kWholePercent;
    header.pszText = const_cast<char*>(kColumnHeaders[kChoiceColumns[i].column]);
    choiceList_.InsertColumn(i, header);
  }

  // Without its list of contacts the box ends where the list begins.
  RECT box{};
  GetWindowRect(m_hWnd, &box);
  RECT listPlace{};
  GetWindowRect(choiceList_.Handle(), &listPlace);
  fullHeight_ = box.bottom - box.top;
  compactHeight_ = listPlace.top - box.top;
  ShowChoices({});
  SetStatus("");
  return TRUE;  // the dialog manager focuses the edit box, the only tab stop
}

void CFindCallDlg::BringForward() {
  if (!IsOpen()) return;
  SetActiveWindow(m_hWnd);
  // Focuses the edit box and selects its text, as Tab would.
  SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(IDC_FIND_TEXT)), TRUE);
}

std::string CFindCallDlg::TypedText() const {
  char text[CListView::kMaxCellText] = {};
  GetDlgItemTextA(m_hWnd, IDC_FIND_TEXT, text, sizeof text);
  return text;
}

// A screen reader reads the status line out each time it changes.
void CFindCallDlg::OnDestroy(Message& m) {
  m.handled = false;
  access::ForgetFindBox(m_hWnd);
  // The row it chose goes back to the main list's own colours.
  if (list_ != nullptr && shownRow_ >= 0 && shownRow_ < list_->GetItemCount()) {
    ListView_RedrawItems(list_->Handle(), shownRow_, shownRow_);
  }
}

void CFindCallDlg::SetStatus(const std::string& text) { access::SetLiveText(GetDlgItem(IDC_FIND_STATUS), text); }

void CFindCallDlg::Search(int firstRow) {
  const std::string typed = TypedText();
  if (typed.empty()) {
    ShowChoices({});
    ShowNextTick(typed);
    SetStatus("");
    return;
  }
  const CallSearch found = SearchCalls(*list_, CTypedCall(typed), firstRow);
  // Several open contacts of the station: the card may be for any of them.
  if (found.openContacts.size() > 1) {
    ShowChoices(found.openContacts);  // its first chosen, the next tick named by that notice
    SetStatus("");
    return;
  }
  ShowChoices({});
  // The card's whole call, typed: its one open contact, not a longer call
  // that begins with it above. F3 walks on through those.
  if (found.openContacts.size() == 1 && firstRow == 0) {
    ShowRow(found.openContacts.front());
    ShowNextTick(typed);
    SetStatus("");
    return;
  }
  const CallMatch& match = found.match;
  ShowRow(match.row);
  ShowNextTick(typed);
  if (match.row == -1) {
    SetStatus(NotListedStatus(typed));
  } else {
    SetStatus(match.allTicked ? msg::kAllMatchesTicked : "");
  }
}

void CFindCallDlg::ShowNextTick(const std::string& typed) {
  std::string next;
  std::string received;
  int row = -1;
  // Shown after a search or a choice: with no row shown and none listed to
  // choose from, nothing is selected, and asking the list would walk every row.
  const bool anyRow = shownRow_ >= 0 || !choices_.empty();
  if (anyRow && !typed.empty() && ActionOfEnter(CTypedCall(typed), &row) == EnterAction::kTick) {
    next = NextTickText(*list_, row);
    // A second card for a contact already confirmed is noticed before it is ticked.
    if (const CUnlistedContacts* unlisted = IndexedUnlisted()) received = StationReceivedText(*unlisted, typed.c_str());
  }
  access::SetLiveText(GetDlgItem(IDC_FIND_NEXT_TICK), next);
  access::SetLiveText(GetDlgItem(IDC_FIND_RECEIVED), received);
}

void CFindCallDlg::ShowChoices(const std::vector<int>& rows) {
  choices_.clear();  // the list's notices of its own filling choose nothing
  choiceList_.DeleteAllItems();
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    choiceList_.InsertItem(i, "");
    for (int c = 0; c < static_cast<int>(sizeof kChoiceColumns / sizeof kChoiceColumns[0]); ++c) {
      // Without the padding that right-aligns No and Freq in the main list.
      const int column = kChoiceColumns[c].column;
      const std::string text = CopiedCell(column, list_->GetItemText(rows[static_cast<std::size_t>(i)], column));
      choiceList_.SetItemText(i, c, text.c_str());
    }
  }
  choices_ = rows;
  const bool shown = !rows.empty();
  ShowWindow(choiceList_.Handle(), shown ? SW_SHOWNA : SW_HIDE);
  RECT box{};
  GetWindowRect(m_hWnd, &box);
  const int height = shown ? fullHeight_ : compactHeight_;
  if (box.bottom - box.top != height) {
    SetWindowPos(m_hWnd, nullptr, 0, 0, box.right - box.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (shown) {
    // The first is chosen; its notice selects its row in the main list.
    constexpr UINT kBoth = LVIS_SELECTED | LVIS_FOCUSED;
    choiceList_.SetItemState(0, kBoth, kBoth);
  }
}

bool CFindCallDlg::MoveChoice(int step) {
  if (!IsOpen() || choices_.empty()) return false;
  const int count = static_cast<int>(choices_.size());
  const int chosen = choiceList_.GetNextItem(-1, LVNI_SELECTED);
  const int next = ((chosen == -1 ? 0 : chosen + step) % count + count) % count;
  constexpr UINT kBoth = LVIS_SELECTED | LVIS_FOCUSED;
  choiceList_.SetItemState(next, kBoth, kBoth);
  choiceList_.EnsureVisible(next);
  return true;
}

void CFindCallDlg::OnChoiceChanged(Message& m) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(m.lParam);
  const bool nowSelected = (change->uNewState & LVIS_SELECTED) != 0 && (change->uOldState & LVIS_SELECTED) == 0;
  if (!nowSelected || change->iItem < 0 || change->iItem >= static_cast<int>(choices_.size())) return;
  ShowRow(choices_[static_cast<std::size_t>(change->iItem)]);
  ShowNextTick(TypedText());
}

void CFindCallDlg::OnChoiceCustomDraw(Message& m) {
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(m.lParam);
  // The box's list is a few rows long: its selected one is the chosen contact.
  m.result = DrawChosenRow(*draw, choiceList_.GetNextItem(-1, LVNI_SELECTED));
}

void CFindCallDlg::OnChoiceDoubleClick(Message& m) {
  m.result = 0;
  OnOK();
}

void CFindCallDlg::ShowRow(int row) {
  shownRow_ = row;
  SelectOnlyRow(*list_, row);
  if (row != -1) KeepClearOf(row);
}

void CFindCallDlg::KeepClearOf(int row) {
  RECT rowPlace{};
  if (!ListView_GetItemRect(list_->Handle(), row, &rowPlace, LVIR_BOUNDS)) return;
  RECT client{};
  GetClientRect(list_->Handle(), &client);
  // The row as far as it shows: the list may be scrolled sideways.
  rowPlace.left = client.left;
  rowPlace.right = client.right;
  MapWindowPoints(list_->Handle(), nullptr, reinterpret_cast<POINT*>(&rowPlace), 2);
  RECT box{};
  GetWindowRect(m_hWnd, &box);
  // Most rows lie clear of the box; only then is the screen's work area
  // asked for, which costs the display driver a round trip.
  RECT overlap{};
  if (!IntersectRect(&overlap, &box, &rowPlace)) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoA(MonitorFromRect(&rowPlace, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT place = PlaceBoxClearOf(box, rowPlace, monitor.rcWork, kGapToRow);
  if (place.left != box.left || place.top != box.top) {
    SetWindowPos(m_hWnd, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

const CUnlistedContacts* CFindCallDlg::IndexedUnlisted() const {
  if (unlisted_ == nullptr) return nullptr;
  if (unlisted_->State() == CUnlistedContacts::IndexState::kNotReady) {
    // The index of the last search is not complete yet: the operator sees
    // the wait, and its thread runs at full speed meanwhile.
    CWaitCursor wait;
    unlisted_->WaitForIndex();
  }
  return unlisted_;
}

std::string CFindCallDlg::NotListedStatus(const std::string& typed) const {
  const CUnlistedContacts* unlisted = IndexedUnlisted();
  if (unlisted == nullptr) return msg::kCallNotFound;
  return NotListedStatusText(*unlisted, typed.c_str());
}

void CFindCallDlg::OnTextChange(Message&) { Search(0); }

void CFindCallDlg::FindNext() {
  if (!IsOpen() || MoveChoice(1)) return;
  Search(list_->GetNextItem(-1, LVNI_FOCUSED) + 1);
}

int CFindCallDlg::RowToTick() const {
  if (choices_.empty()) {
    // The row shown, while it is still the one selected: asking the list for
    // its selected row would have it look through every row above.
    if (shownRow_ >= 0 && shownRow_ < list_->GetItemCount() &&
        (list_->GetItemState(shownRow_, LVIS_SELECTED) & LVIS_SELECTED) != 0) {
      return shownRow_;
    }
    return list_->GetNextItem(-1, LVNI_SELECTED);
  }
  const int chosen = choiceList_.GetNextItem(-1, LVNI_SELECTED);
  if (chosen == -1) return -1;
  const int row = choices_[static_cast<std::size_t>(chosen)];
  // A search since the box listed them may have put another contact there.
  if (row >= list_->GetItemCount() ||
      CopiedCell(kColNo, list_->GetItemText(row, kColNo)) != choiceList_.GetItemText(chosen, kChoiceNoColumn)) {
    return -1;
  }
  return row;
}

CFindCallDlg::EnterAction CFindCallDlg::ActionOfEnter(const CTypedCall& call, int* row) const {
  *row = RowToTick();
  if (*row == -1 || *row >= list_->GetItemCount()) return EnterAction::kSearchAgain;
  const std::string rowCall = list_->GetItemText(*row, kColCall);
  // The list changed under the box (a new search, an update), or the row is ticked already.
  if (!call.Finds(rowCall.c_str()) || list_->GetCheck(*row)) return EnterAction::kSearchAgain;
  // A prefix is a search aid: the card in hand may be for another station.
  if (!call.IsWholeCall(rowCall.c_str())) return EnterAction::kTypeWholeCall;
  return EnterAction::kTick;
}

void CFindCallDlg::SelectTypedText() { SendDlgItemMessageA(m_hWnd, IDC_FIND_TEXT, EM_SETSEL, 0, -1); }

void CFindCallDlg::OnOK() {
  const std::string typed = TypedText();
  if (typed.empty()) return;
  int row = -1;
  switch (ActionOfEnter(CTypedCall(typed), &row)) {
    case EnterAction::kSearchAgain:
      // Show the match first, or say why there is none; the next Enter ticks it.
      Search(0);
      SelectTypedText();
      return;
    case EnterAction::kTypeWholeCall:
      SetStatus(msg::kTypeWholeCall);
      SelectTypedText();
      return;
    case EnterAction::kTick:
      break;
  }
  list_->SetCheck(row, true);
  SetDlgItemTextA(m_hWnd, IDC_FIND_TEXT, "");  // ready for the next card
  SetStatus(TickedStatusText(*list_, row, CountTickedRows(*list_)) +
            NewAwardsAfterTick(*list_, row, unlisted_, host_->MarkText()));
}

}  // namespace cw
