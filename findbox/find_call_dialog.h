#pragma once
// The "コール検索" box: a small modeless box over the main window's list. As
// the operator types a call, the first row whose call begins with it is
// selected; Enter ticks that row and empties the box for the next card.
// The box never writes to the log: only the update does.
#include <windows.h>

#include <string>

#include "framework/dialog.h"
#include "framework/list_view.h"
#include "unlisted/unlisted_contacts.h"

namespace cw {

class CFindCallDlg : public CDialogBase {
 public:
  CFindCallDlg();

  // Creates the box owned by owner, over list; false when it cannot be made.
  // unlisted, when given, says why a call that no row holds is not listed.
  bool Open(HWND owner, CListView& list, const CUnlistedContacts* unlisted = nullptr);
  bool IsOpen() const { return m_hWnd != nullptr; }
  // Activates the box with the typed text selected, ready to be typed over.
  void BringForward();
  // F3: the next match below the focused row, wrapping to the top.
  void FindNext();

 protected:
  BOOL OnInitDialog() override;
  // Enter ticks the row found.
  void OnOK() override;
  bool OnMessage(Message& m) override;

 private:
  void OnTextChange(Message& m);
  // Shows the first match from firstRow on, or says that there is none.
  void Search(int firstRow);
  // The status when no row matches: why the typed call is not listed.
  std::string NotListedStatus(const std::string& typed) const;
  std::string TypedText() const;
  void SetStatus(const std::string& text);

  static const MessageEntry<CFindCallDlg> kMessageMap[];

  CListView* list_ = nullptr;
  const CUnlistedContacts* unlisted_ = nullptr;
};

}  // namespace cw
