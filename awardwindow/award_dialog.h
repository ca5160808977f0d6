#pragma once
// The award window "アワード状況": the whole log tallied as it opens, on a
// helper thread (a progress bar and キャンセル after half a second), then
// the summary, the map of Japan and the rows whose card would confirm
// something new. Modal, owned by the main window, whose list it reads and
// ticks; nothing else reaches the library while it is open.
#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "awards/award_keys.h"
#include "awards/award_marks.h"
#include "awards/award_tally.h"
#include "awards/country_file.h"
#include "awardwindow/award_rows.h"
#include "awardwindow/award_view.h"
#include "awardwindow/award_walk.h"
#include "framework/dialog.h"
#include "framework/list_view.h"
#include "hostlog/library_place.h"

namespace cw::awardwindow {

struct AwardWindowInput {
  OrivelFolder folder;
  std::string awardMarks;  // the AWARDMARKS key's text
  std::string markText;    // the mark the update would write
};

class CAwardDlg : public CDialogBase {
 public:
  CAwardDlg(HWND owner, CListView& mainList, const awards::CCountryFile& countries, AwardWindowInput input);
  ~CAwardDlg() override;

  // The main list's row that Enter or a double click chose; -1 when none.
  int ChosenRow() const { return chosenRow_; }

 protected:
  BOOL OnInitDialog() override;
  bool OnMessage(Message& m) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void CreateTiles();
  void InitNewList();
  // In the constructor: the log is walked while the window is made.
  void StartWalk();
  // Stops the walk, if it runs, and waits for its thread to end.
  void StopWalk();
  static DWORD WINAPI WalkThread(void* self);

  void OnWalkDone(Message& m);
  void OnTimer(Message& m);
  void OnDrawItem(Message& m);
  void OnNewListChanged(Message& m);
  void OnNewListDoubleClick(Message& m);
  void OnNewListKey(Message& m);
  void OnColoursChanged(Message& m);
  void OnCancelButton(Message& m);
  void OnDestroy(Message& m);

  // The main list's ticks into ticks_, one for each row whose keys were read.
  void ReadTicks();
  // The summary and the map from the tally, the ticked rows added as they stand now.
  void ShowStanding();
  void FillNewList();
  void ChooseRow(int newListRow);

  static const MessageEntry<CAwardDlg> kMessageMap[];

  CListView& mainList_;
  const awards::CCountryFile& countries_;
  AwardWindowInput input_;
  awards::CAwardMarks marks_;
  CListView newList_;

  WalkProgress progress_;
  HANDLE thread_ = nullptr;
  // Between the walk's end and the window's making, whichever comes first.
  std::atomic<HWND> window_{nullptr};
  std::atomic<bool> walkEnded_{false};
  bool walkReported_ = false;
  WalkOutcome outcome_;
  bool walkFailed_ = false;  // the walk threw (no memory)
  bool tallied_ = false;

  std::vector<awards::AwardKeys> rowKeys_;
  std::vector<RowCells> rowCells_;
  std::vector<bool> ticks_;  // the main list's rows, as ticked when last read
  bool ticksCount_ = false;
  std::vector<NewContact> newContacts_;
  std::vector<TileState> tileStates_;
  bool filling_ = false;  // the new list's own notices while it is filled
  int chosenRow_ = -1;
};

// The system menu's and the list menu's item: the window over the main
// list, the list's chosen row then selected, in view and focused.
void ShowAwardWindow(HWND owner, CListView& mainList, AwardWindowInput input);

}  // namespace cw::awardwindow
