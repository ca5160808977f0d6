#pragma once
// What the list operations need from the window that holds them: the list
// control, the three boxes the operator types into or reads, and what is kept
// beside the list. The main dialog implements it over its data exchange;
// tests over plain controls.
#include <windows.h>

#include <string>

#include "framework/list_view.h"
#include "qsllist/sort_keys.h"
#include "unlisted/unlisted_contacts.h"

namespace cw {

class CQslListHost {
 public:
  virtual ~CQslListHost() = default;
  // Owner window for message boxes and the sender of hand-overs.
  virtual HWND Window() const = 0;
  virtual CListView& List() = 0;
  // The boxes' texts, taken from the controls at the time of the call.
  virtual std::string StartText() = 0;
  virtual void SetStartText(const std::string& text) = 0;
  virtual std::string MarkText() = 0;
  virtual std::string ShownCountText() = 0;
  virtual void SetShownCountText(const std::string& text) = 0;
  // Tick state of the hide-N box, read from the control itself.
  virtual bool HideNChecked() = 0;
  // Where the search keeps the records it reads and does not list, until
  // the next search; nullptr: nowhere.
  virtual CUnlistedContacts* Unlisted() { return nullptr; }
  // The texts the search keeps for sorting the list's rows; nullptr: none
  // kept, a sort reads them from the list.
  virtual CSortKeys* SortKeys() { return nullptr; }

  // The start record of the search that filled the list, for the update's
  // journal (undo lists from there again); 0 while no search did.
  int ListedFrom() const { return listedFrom_; }
  void SetListedFrom(int record) { listedFrom_ = record; }

 private:
  int listedFrom_ = 0;
};

}  // namespace cw
