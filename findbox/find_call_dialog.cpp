#include "findbox/find_call_dialog.h"

#include "access/accessibility.h"
#include "findbox/call_search.h"
#include "framework/wait_cursor.h"
#include "halfwidth/ascii_box.h"
#include "qsllist/row_text.h"
#include "res/messages.h"
#include "res/resource.h"
#include "unlisted/unlisted_status.h"

namespace cw {

const MessageEntry<CFindCallDlg> CFindCallDlg::kMessageMap[] = {
    {WM_COMMAND, EN_CHANGE, IDC_FIND_TEXT, &CFindCallDlg::OnTextChange},
};

CFindCallDlg::CFindCallDlg() : CDialogBase(IDD_FIND_CALL) {}

bool CFindCallDlg::Open(HWND owner, CListView& list, const CUnlistedContacts* unlisted) {
  list_ = &list;
  unlisted_ = unlisted;
  return Create(owner);
}

bool CFindCallDlg::OnMessage(Message& m) {
  return DispatchMessageMap(*this, kMessageMap, m) || CDialogBase::OnMessage(m);
}

BOOL CFindCallDlg::OnInitDialog() {
  CDialogBase::OnInitDialog();
  KeepImeOut(GetDlgItem(IDC_FIND_TEXT));
  access::AnnotateFindBox(m_hWnd);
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
void CFindCallDlg::SetStatus(const std::string& text) { access::SetLiveText(GetDlgItem(IDC_FIND_STATUS), text); }

void CFindCallDlg::Search(int firstRow) {
  const std::string typed = TypedText();
  if (typed.empty()) {
    SetStatus("");
    return;
  }
  const CallMatch match = FindCall(*list_, typed.c_str(), firstRow);
  SelectOnlyRow(*list_, match.row);
  if (match.row == -1) {
    SetStatus(NotListedStatus(typed));
  } else {
    SetStatus(match.allTicked ? msg::kAllMatchesTicked : "");
  }
}

std::string CFindCallDlg::NotListedStatus(const std::string& typed) const {
  if (unlisted_ == nullptr) return msg::kCallNotFound;
  if (!unlisted_->IndexReady()) {
    // The index of the last search may not be complete yet: the operator
    // sees the wait, and its thread runs at full speed meanwhile.
    CWaitCursor wait;
    unlisted_->WaitForIndex();
  }
  return NotListedStatusText(*unlisted_, typed.c_str());
}

void CFindCallDlg::OnTextChange(Message&) { Search(0); }

void CFindCallDlg::FindNext() {
  if (!IsOpen()) return;
  Search(list_->GetNextItem(-1, LVNI_FOCUSED) + 1);
}

void CFindCallDlg::OnOK() {
  const std::string typed = TypedText();
  if (typed.empty()) return;
  const int row = list_->GetNextItem(-1, LVNI_SELECTED);
  if (row == -1 || !CallStartsWith(list_->GetItemText(row, kColCall).c_str(), typed.c_str())) {
    // The list changed under the box (a new search, an update): show the
    // match first; the next Enter ticks it.
    Search(0);
    return;
  }
  if (list_->GetCheck(row)) {
    // Already ticked: move on to a match that is not, or say that none is left.
    Search(0);
    return;
  }
  list_->SetCheck(row, true);
  const std::string call = list_->GetItemText(row, kColCall);
  SetDlgItemTextA(m_hWnd, IDC_FIND_TEXT, "");  // ready for the next card
  SetStatus(TickedStatusText(call, CountTickedRows(*list_)));
}

}  // namespace cw
