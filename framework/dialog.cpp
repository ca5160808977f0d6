#include "framework/dialog.h"

#include "framework/app_base.h"
#include "framework/message_box.h"

namespace cw {

// ---- data exchange ----

HWND CDataExchange::PrepareControl(int id) {
  last_ = ::GetDlgItem(dialog_, id);
  return last_;
}

void CDataExchange::Fail() {
  failed_ = true;
  if (last_ != nullptr) SetFocus(last_);
}

void DDX_Text(CDataExchange& dx, int id, std::string& value) {
  if (dx.Failed()) return;
  HWND box = dx.PrepareControl(id);
  if (box == nullptr) return;
  if (dx.m_bSaveAndValidate) {
    int length = GetWindowTextLengthA(box);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int copied = GetWindowTextA(box, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    value = text;
  } else {
    SetWindowTextA(box, value.c_str());
  }
}

void DDV_MaxChars(CDataExchange& dx, const std::string& value, int maxChars) {
  if (dx.Failed() || dx.LastControl() == nullptr) return;
  if (dx.m_bSaveAndValidate) {
    if (value.size() > static_cast<std::size_t>(maxChars)) dx.Fail();
  } else {
    SendMessageA(dx.LastControl(), EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
  }
}

// ---- dialog ----

const MessageEntry<CDialogBase> CDialogBase::kMessageMap[] = {
    {WM_COMMAND, BN_CLICKED, IDOK, &CDialogBase::OnOkCommand},
    {WM_COMMAND, BN_CLICKED, IDCANCEL, &CDialogBase::OnCancelCommand},
};

CDialogBase::CDialogBase(UINT templateId, HWND parent) : templateId_(templateId), parent_(parent) {}

CDialogBase::~CDialogBase() {
  if (m_hWnd != nullptr && !modal_) {
    HWND hwnd = m_hWnd;
    Detach();  // the object is going: no more messages reach it
    ::DestroyWindow(hwnd);
  }
}

INT_PTR CDialogBase::DoModal() {
  modal_ = true;
  INT_PTR result = DialogBoxParamA(ResourceModule(), MAKEINTRESOURCEA(templateId_), parent_, &CDialogBase::DialogProc,
                                   reinterpret_cast<LPARAM>(this));
  modal_ = false;
  return result;
}

bool CDialogBase::Create(HWND parent) {
  if (parent != nullptr) parent_ = parent;
  modal_ = false;
  HWND hwnd = CreateDialogParamA(ResourceModule(), MAKEINTRESOURCEA(templateId_), parent_, &CDialogBase::DialogProc,
                                 reinterpret_cast<LPARAM>(this));
  return hwnd != nullptr;
}

void CDialogBase::DestroyWindow() {
  if (m_hWnd == nullptr) return;
  if (modal_) {
    ::EndDialog(m_hWnd, IDCANCEL);
  } else {
    ::DestroyWindow(m_hWnd);
  }
}

bool CDialogBase::UpdateData(bool saveAndValidate) {
  if (m_hWnd == nullptr) return false;
  CDataExchange dx(m_hWnd, saveAndValidate);
  DoDataExchange(dx);
  return !dx.Failed();
}

void CDialogBase::EndDialog(INT_PTR result) {
  if (m_hWnd == nullptr) return;
  // A modeless dialog has no modal loop to leave: it is destroyed instead.
  if (modal_) {
    ::EndDialog(m_hWnd, result);
  } else {
    ::DestroyWindow(m_hWnd);
  }
}

BOOL CDialogBase::OnInitDialog() {
  UpdateData(false);
  return TRUE;
}

void CDialogBase::DoDataExchange(CDataExchange&) {}

void CDialogBase::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void CDialogBase::OnCancel() { EndDialog(IDCANCEL); }

bool CDialogBase::OnMessage(Message& m) { return DispatchMessageMap(*this, kMessageMap, m); }

void CDialogBase::Detach() {
  if (m_hWnd != nullptr) SetWindowLongPtrA(m_hWnd, DWLP_USER, 0);
  m_hWnd = nullptr;
}

namespace {
// Messages whose answer is the procedure's own return value rather than DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
  switch (message) {
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORMSGBOX:
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
    case WM_VKEYTOITEM:
      return true;
    default:
      return false;
  }
}
}  // namespace

INT_PTR CDialogBase::Process(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnInitDialog();

  Message m;
  m.id = message;
  m.wParam = wParam;
  m.lParam = lParam;
  bool handled = OnMessage(m);
  // Commands no window handles go to the application object, as menus' and
  // accelerators' commands would.
  if (!handled && message == WM_COMMAND) {
    if (CWinAppBase* app = CWinAppBase::Current()) handled = app->OnCommand(m);
  }
  if (!handled) return FALSE;
  if (AnswersDirectly(message)) return m.result;
  // A handler that destroyed the window (a modeless dialog's cancel) leaves no result to store.
  if (m_hWnd != nullptr) SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, m.result);
  return TRUE;
}

INT_PTR CALLBACK CDialogBase::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CDialogBase* self = nullptr;
  if (message == WM_INITDIALOG) {
    self = reinterpret_cast<CDialogBase*>(lParam);
    if (self == nullptr) return FALSE;
    SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
    self->m_hWnd = hwnd;
  } else {
    self = reinterpret_cast<CDialogBase*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  }
  // Messages before WM_INITDIALOG (WM_SETFONT, the first WM_SIZE) find no
  // object yet and get the dialog manager's default processing.
  if (self == nullptr) return FALSE;

  INT_PTR answer = FALSE;
  try {
    answer = self->Process(message, wParam, lParam);
  } catch (...) {
    // Nothing may unwind into the system's code: the operator hears that the
    // handler could not finish, and the message gets default processing (at
    // start-up, the focus on the first tab stop).
    ReportCaughtException(hwnd);
    answer = message == WM_INITDIALOG ? TRUE : FALSE;
  }
  if (message == WM_NCDESTROY) self->Detach();
  return answer;
}

}  // namespace cw
