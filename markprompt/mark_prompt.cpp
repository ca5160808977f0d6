/*
 * Asks for the receipt mark in a modal box when the main window's own box is empty and cut off.
 * FillMarkBoxOutOfSight decides whether to ask, and writes the accepted mark back into that box.
 */
#include "markprompt/mark_prompt.h"

#include "framework/message_box.h"
#include "halfwidth/ascii_box.h"
#include "qsllist/row_text.h"
#include "res/messages.h"
#include "res/resource.h"

namespace cw::markprompt {

bool IsOutOfSight(HWND control) {
  HWND parent = GetParent(control);
  if (control == nullptr || parent == nullptr || !IsWindowVisible(control)) return true;
  RECT box{};
  RECT client{};
  GetWindowRect(control, &box);
  // Treats the RECT as two points, from screen to the parent's client coordinates, to compare it
  // with the client rectangle.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&box), 2);
  GetClientRect(parent, &client);
  return box.left < client.left || box.top < client.top || box.right > client.right || box.bottom > client.bottom;
}

CMarkPromptDlg::CMarkPromptDlg(HWND parent) : CDialogBase(IDD_MARK_PROMPT, parent) {}

BOOL CMarkPromptDlg::OnInitDialog() {
  CDialogBase::OnInitDialog();
  KeepImeOut(GetDlgItem(IDC_MARK_PROMPT_TEXT));
  return TRUE;  // the dialog manager focuses the mark's box, the first tab stop
}

void CMarkPromptDlg::DoDataExchange(CDataExchange& dx) {
  CDialogBase::DoDataExchange(dx);
  DDX_Text(dx, IDC_MARK_PROMPT_TEXT, mark_);
  DDV_MaxChars(dx, mark_, kMarkMaxChars);
}

void CMarkPromptDlg::OnOK() {
  if (!UpdateData(true)) return;
  // The update's own rule, said in the update's own words; the box stays.
  if (!IsValidReceiptMark(static_cast<unsigned char>(Mark()))) {
    ShowMessage(m_hWnd, msg::kEnterMark);
    SetFocus(GetDlgItem(IDC_MARK_PROMPT_TEXT));
    return;
  }
  EndDialog(IDOK);
}

bool FillMarkBoxOutOfSight(HWND owner, HWND markBox) {
  // True without asking: a mark is there already, or the operator can see the empty box.
  if (GetWindowTextLengthA(markBox) > 0 || !IsOutOfSight(markBox)) return true;
  CMarkPromptDlg prompt(owner);
  if (prompt.DoModal() != IDOK) return false;
  const char mark[] = {prompt.Mark(), '\0'};
  SetWindowTextA(markBox, mark);
  return true;
}

}  // namespace cw::markprompt
