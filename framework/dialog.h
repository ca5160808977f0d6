#pragma once
// Dialog windows built from templates. One static dialog procedure serves
// every dialog: it stores the object at WM_INITDIALOG and hands each message
// to the object's message map; nothing thrown inside a handler leaves it:
// the operator is told that the handler could not finish.
#include <windows.h>

#include <string>

#include "framework/message_map.h"

namespace cw {

class CDialogBase;

// One transfer between a dialog's controls and its members, in the direction
// chosen by m_bSaveAndValidate (true: controls into members). A failed
// validation stops the rest of the transfer.
class CDataExchange {
 public:
  CDataExchange(HWND dialog, bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate), dialog_(dialog) {}

  const bool m_bSaveAndValidate;

  // The control with this id, remembered as the one the next validation checks.
  HWND PrepareControl(int id);
  HWND LastControl() const { return last_; }
  // Marks the transfer failed and puts the focus on the control at fault.
  void Fail();
  bool Failed() const { return failed_; }

 private:
  HWND dialog_;
  HWND last_ = nullptr;
  bool failed_ = false;
};

// Attaches a control wrapper (anything with Attach(HWND)) to control id.
template <class Wrapper>
void DDX_Control(CDataExchange& dx, int id, Wrapper& wrapper) {
  if (dx.Failed()) return;
  HWND control = dx.PrepareControl(id);
  if (control != nullptr) wrapper.Attach(control);
}

// Moves the text of control id to or from value.
void DDX_Text(CDataExchange& dx, int id, std::string& value);

// Follows the DDX_Text of a box: saving, fails when value holds more than
// maxChars bytes; loading, limits what can be typed into the box to as many.
void DDV_MaxChars(CDataExchange& dx, const std::string& value, int maxChars);

class CDialogBase {
 public:
  CDialogBase(UINT templateId, HWND parent = nullptr);
  virtual ~CDialogBase();
  CDialogBase(const CDialogBase&) = delete;
  CDialogBase& operator=(const CDialogBase&) = delete;

  // Runs the dialog modally; returns the value given to EndDialog, or -1.
  INT_PTR DoModal();
  // Creates the dialog modeless (for tests and embedding); false on failure.
  bool Create(HWND parent = nullptr);
  // Destroys a modeless dialog; a modal one is ended with EndDialog.
  void DestroyWindow();

  HWND Handle() const { return m_hWnd; }
  HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
  UINT TemplateId() const { return templateId_; }

  // Transfers controls into members (true) or members into controls (false);
  // false when a validation failed or there is no window.
  bool UpdateData(bool saveAndValidate = true);

  void EndDialog(INT_PTR result);

  // The procedure of every dialog of this framework.
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // Default: data exchange into the controls; TRUE lets the dialog manager
  // give the focus to the first tab stop.
  virtual BOOL OnInitDialog();
  virtual void DoDataExchange(CDataExchange& dx);
  // Enter on a dialog with an OK button: keep the data, end with IDOK.
  virtual void OnOK();
  // Esc and the close box: end with IDCANCEL.
  virtual void OnCancel();

  // The class's own message map; false leaves the message to the base map
  // and then to the system. Subclasses chain: their map, then the base's.
  virtual bool OnMessage(Message& m);

  // Handler that asks for the system's default processing of its message.
  void OnDefault(Message& m) { m.handled = false; }

  HWND m_hWnd = nullptr;

 private:
  void OnOkCommand(Message&) { OnOK(); }
  void OnCancelCommand(Message&) { OnCancel(); }
  INT_PTR Process(UINT message, WPARAM wParam, LPARAM lParam);
  void Detach();

  static const MessageEntry<CDialogBase> kMessageMap[];

  UINT templateId_;
  HWND parent_;
  bool modal_ = false;
};

}  // namespace cw
