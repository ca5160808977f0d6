#pragma once
// CardWatch's own side: the real main dialog, created in this process from
// its template and driven with the messages a click sends.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"

class CCardWatchDlg;
namespace cw {
class CUnlistedContacts;
}

namespace cwbench {

// Message boxes go to a list instead of the screen while the bench runs.
void CaptureMessages();
// Texts shown since the last call, emptied.
std::vector<std::string> TakeMessages();

class CardWatchWindow {
 public:
  // Creates the dialog (its start-up reads the log's record count) and lets
  // it settle; fails the run when start-up showed a message.
  CardWatchWindow();
  ~CardWatchWindow();
  CardWatchWindow(const CardWatchWindow&) = delete;
  CardWatchWindow& operator=(const CardWatchWindow&) = delete;

  HWND Dialog() const;
  HWND List() const;

  // Puts the text into the start box, clicks Search, returns the time the
  // click took in milliseconds; the rows shown must be expectedRows (when >= 0).
  // The process's memory right after the click goes to afterClick, if given.
  double Search(const char* startText, int expectedRows, MemoryFigures* afterClick = nullptr);
  // How long after the last search's click returned its index of the contacts
  // not listed was complete (built in the background while the list painted).
  double IndexReadyMs() const { return indexReadyMs_; }
  double AwardsReadyMs() const { return awardsReadyMs_; }
  // The direction the next click on the column sorts: true descending.
  static bool NextSortDescending(int column);
  // Puts every column's next direction back to where the program starts.
  static void ResetSortDirections();
  // A header click on the column, as the list notifies it; milliseconds.
  double ClickHeader(int column);
  // Ticks the rows, puts the mark into its box, clicks Update; milliseconds.
  // Every ticked row must go, with one message.
  double Update(const std::vector<int>& tickedRows, const char* mark);
  // The same, whatever the outcome: the messages the update showed.
  std::vector<std::string> UpdateTicked(const std::vector<int>& tickedRows, const char* mark,
                                        double* elapsedMs = nullptr);

  // Ticks or clears the hide-N box.
  void SetHideN(bool hide);
  int RowCount() const;
  // Every row's record number, top row first.
  std::vector<int> RowRecordNumbers() const;

  std::string CountText() const;

  // Opens the find box (as its system-menu item does) with typedBefore in it,
  // then types one more character; returns the time from the character to
  // the selected row in milliseconds. The row selected goes to selectedRow
  // (-1: none).
  // The box's status line after the character goes to status, if given.
  double TypeIntoFindBox(const std::string& typedBefore, char typed, int* selectedRow,
                         std::string* status = nullptr);
  // A bureau batch through the find box: each call typed whole, as the card
  // says it, then Enter; the time of each Enter until its row is ticked.
  // Fails the run when an Enter ticks no row.
  std::vector<double> TickCardsByFindBox(const std::vector<std::string>& calls);
  // What the last search read and did not list.
  cw::CUnlistedContacts& Unlisted() const;

 private:
  std::unique_ptr<CCardWatchDlg> dialog_;
  double indexReadyMs_ = 0;
  double awardsReadyMs_ = 0;
};

}  // namespace cwbench
