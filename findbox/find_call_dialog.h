#pragma once
// The "コール検索" box: a small modeless box over the main window's list. As
// the operator types a call, the first row whose call begins with it is
// selected; Enter ticks that row, when what is typed is its whole call, and
// empties the box for the next card. When the station has several open
// contacts, the box lists them (No, Date, Time, Freq, Mode) and Enter ticks
// the one chosen. Before Enter, two lines under the edit box name the contact
// Enter will tick and the station's latest received contact; after an Enter
// that ticks nothing the typed text is selected, so that the next call typed
// replaces it. The box keeps off the row it found. It never writes to the
// log: only the update does.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/dialog.h"
#include "findbox/call_search.h"
#include "framework/list_view.h"
#include "qsllist/list_host.h"
#include "unlisted/unlisted_contacts.h"

namespace cw {

class CFindCallDlg : public CDialogBase {
 public:
  CFindCallDlg();

  // Creates the box owned by the host's window, over its list; false when it
  // cannot be made. Its Unlisted, when given, says why a call that no row
  // holds is not listed; its mark box, what a tick would be written with.
  bool Open(CQslListHost& host);
  bool IsOpen() const { return m_hWnd != nullptr; }
  // Activates the box with the typed text selected, ready to be typed over.
  void BringForward();
  // F3: the next of the listed contacts, else the next match below the
  // focused row, wrapping to the top.
  void FindNext();
  // Up and Down: the contact before or after the one chosen, when the box
  // lists several; false when it lists none.
  bool MoveChoice(int step);
  // The list rows of the contacts the box lists, top to bottom; empty when it lists none.
  const std::vector<int>& Choices() const { return choices_; }
  // The main list's row the box last selected, or -1.
  int ShownRow() const { return shownRow_; }

 protected:
  BOOL OnInitDialog() override;
  // Enter ticks the row found.
  void OnOK() override;
  bool OnMessage(Message& m) override;

 private:
  void OnTextChange(Message& m);
  void OnChoiceChanged(Message& m);
  void OnChoiceDoubleClick(Message& m);
  void OnChoiceCustomDraw(Message& m);
  void OnDestroy(Message& m);
  // Shows the first match from firstRow on, or says that there is none.
  void Search(int firstRow);
  // Lists the rows to choose from; none hides the list and cuts the box.
  void ShowChoices(const std::vector<int>& rows);
  // The row Enter would tick: the chosen contact, else the row selected.
  int RowToTick() const;
  // What Enter does with the typed call; row is the row it would tick.
  enum class EnterAction { kTick, kSearchAgain, kTypeWholeCall };
  EnterAction ActionOfEnter(const CTypedCall& call, int* row) const;
  // The lines under the edit box for the typed text: the contact Enter will
  // tick, and the station's received contacts; empty when Enter ticks nothing.
  void ShowNextTick(const std::string& typed);
  // An Enter that ticked nothing: the text, selected, is typed over by the next call.
  void SelectTypedText();
  // Selects row in the main list and moves the box off it.
  void ShowRow(int row);
  void KeepClearOf(int row);
  // The status when no row matches: why the typed call is not listed.
  std::string NotListedStatus(const std::string& typed) const;
  // What the last search read and did not list, its index complete (waited
  // for under the wait cursor); nullptr when the box was given none.
  const CUnlistedContacts* IndexedUnlisted() const;
  std::string TypedText() const;
  // Every change of the status line goes through here.
  void SetStatus(const std::string& text);

  static const MessageEntry<CFindCallDlg> kMessageMap[];

  CQslListHost* host_ = nullptr;
  CListView* list_ = nullptr;
  CUnlistedContacts* unlisted_ = nullptr;  // waited for, when its index is not complete
  CListView choiceList_;
  std::vector<int> choices_;
  // The row the box last selected in the main list, or -1.
  int shownRow_ = -1;
  // The box's height in pixels with its list of contacts, and without it.
  int fullHeight_ = 0;
  int compactHeight_ = 0;
};

}  // namespace cw
