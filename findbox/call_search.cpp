#include "findbox/call_search.h"

#include <algorithm>
#include <cstring>

#include "framework/format_text.h"
#include "listkeys/copy_text.h"
#include "qsllist/operations.h"
#include "qsllist/row_text.h"
#include "res/messages.h"

namespace cw {
namespace {

// Rows kept in view above and below a row found, where the list has them.
constexpr int kRowsAroundFound = 3;

std::string StationOf(const std::string& call) {
  std::vector<char> folded(call.size() + 1);
  FoldStationCall(call.c_str(), folded.data());
  return folded.data();
}

std::string FoldedOf(const std::string& call) {
  std::vector<char> folded(call.size() + 1);
  FoldCall(call.c_str(), folded.data());
  return folded.data();
}

}  // namespace

CTypedCall::CTypedCall(const std::string& typed)
    : typed_(typed), station_(StationOf(typed)), beyondStation_(station_ != FoldedOf(typed)) {}

// A station's form begins every folded call of that station, so where the
// text is its own station the prefix test already finds them all: the fold
// of every row's call, at every key, is only needed for a text with a suffix.
bool CTypedCall::Finds(const char* call) const {
  return CallStartsWith(call, typed_.c_str()) || (beyondStation_ && IsWholeCall(call));
}

bool CTypedCall::IsWholeCall(const char* call) const {
  const std::size_t length = std::strlen(call);
  if (folded_.size() < length + 1) folded_.resize(length + 1);
  FoldStationCall(call, folded_.data());
  return !station_.empty() && station_ == folded_.data();
}

CallSearch SearchCalls(const CListView& list, const CTypedCall& typed, int firstRow) {
  CallSearch found;
  const int rows = list.GetItemCount();
  if (firstRow < 0 || firstRow >= rows) firstRow = 0;
  // The first match from firstRow down, and from the top, each open and ticked.
  CallMatch openBelow, openAbove, tickedBelow, tickedAbove;
  char call[CListView::kMaxCellText];
  for (int row = 0; row < rows; ++row) {
    list.GetItemText(row, kColCall, call, CListView::kMaxCellText);
    if (!typed.Finds(call)) continue;
    const bool ticked = list.GetCheck(row);
    if (!ticked && typed.IsWholeCall(call)) found.openContacts.push_back(row);
    CallMatch& first = row >= firstRow ? (ticked ? tickedBelow : openBelow) : (ticked ? tickedAbove : openAbove);
    if (first.row == -1) first = CallMatch{row, ticked};
  }
  for (const CallMatch* candidate : {&openBelow, &openAbove, &tickedBelow, &tickedAbove}) {
    if (candidate->row != -1) {
      found.match = *candidate;
      break;
    }
  }
  return found;
}

void SelectOnlyRow(CListView& list, int row) {
  constexpr UINT kBoth = LVIS_SELECTED | LVIS_FOCUSED;
  // Only the rows that hold a state lose it: clearing all 5000 would cost more than the walk.
  for (int selected = list.GetNextItem(-1, LVNI_SELECTED); selected != -1;
       selected = list.GetNextItem(selected, LVNI_SELECTED)) {
    if (selected != row) list.SetItemState(selected, 0, kBoth);
  }
  const int focused = list.GetNextItem(-1, LVNI_FOCUSED);
  if (focused != -1 && focused != row) list.SetItemState(focused, 0, LVIS_FOCUSED);
  if (row < 0) return;
  list.SetItemState(row, kBoth, kBoth);
  // Scrolling down brings the lower rows in, then up the upper ones: the row
  // found never sits at an edge, whichever way the list moved.
  list.EnsureVisible(std::min(row + kRowsAroundFound, list.GetItemCount() - 1));
  list.EnsureVisible(std::max(row - kRowsAroundFound, 0));
  list.EnsureVisible(row);
}

namespace {

// A row's cells as the find box names its contact: without the padding that
// right-aligns No and Freq in the list.
struct RowContact {
  std::string number;
  std::string date;
  std::string time;
  std::string band;
};

RowContact ContactOf(const CListView& list, int row) {
  return {CopiedCell(kColNo, list.GetItemText(row, kColNo)), list.GetItemText(row, kColDate),
          list.GetItemText(row, kColTime), CopiedCell(kColFreq, list.GetItemText(row, kColFreq))};
}

}  // namespace

std::string TickedStatusText(const CListView& list, int row, int tickedRows) {
  const std::string call = list.GetItemText(row, kColCall);
  const RowContact contact = ContactOf(list, row);
  return FormatText(msg::kContactTickedPattern, call.c_str(), contact.number.c_str(), contact.date.c_str(),
                    contact.band.c_str(), tickedRows);
}

std::string NextTickText(const CListView& list, int row) {
  const RowContact contact = ContactOf(list, row);
  return FormatText(msg::kNextTickPattern, RowRecordNumber(list, row), contact.date.c_str(),
                    contact.time.c_str(), contact.band.c_str());
}

}  // namespace cw
