#include "newawards/list_awards.h"

#include "framework/wait_cursor.h"
#include "listkeys/copy_text.h"
#include "newawards/new_awards.h"
#include "qsllist/row_text.h"

namespace cw {
namespace {

CallAndCode RowContact(const CListView& list, int row) {
  // The Code column is right-aligned with spaces; the code is what they pad.
  return {list.GetItemText(row, kColCall), CopiedCell(kColCode, list.GetItemText(row, kColCode))};
}

// The list's ticked rows but one (-1: none left out), top to bottom.
std::vector<CallAndCode> TickedContacts(const CListView& list, int leftOut) {
  std::vector<CallAndCode> ticked;
  const int count = list.GetItemCount();
  for (int row = 0; row < count; ++row) {
    if (row != leftOut && list.GetCheck(row)) ticked.push_back(RowContact(list, row));
  }
  return ticked;
}

// The received cards' awards of a search that read the whole log, reckoned
// by now (the operator sees the wait); nullptr after any other search.
const awards::CAwardTally* ReceivedAwards(CUnlistedContacts* unlisted) {
  if (unlisted == nullptr || !unlisted->WholeLogRead()) return nullptr;
  if (unlisted->ConfirmedAwards() == nullptr) {
    // Not reckoned yet (or never, with no memory for them: then this returns at once).
    CWaitCursor wait;
    unlisted->WaitForAwards();
  }
  return unlisted->ConfirmedAwards();
}

}  // namespace

std::string NewAwardsAfterTick(const CListView& list, int row, CUnlistedContacts* unlisted) {
  const awards::CAwardTally* received = ReceivedAwards(unlisted);
  if (received == nullptr) return std::string();
  const awards::CCountryFile& countries = *unlisted->AwardCountries();
  return NewAwardsWord(WithTicked(*received, TickedContacts(list, row), countries), RowContact(list, row), countries);
}

std::string NewAwardsReportLine(const CListView& list, const std::vector<int>& rowsToTick,
                                CUnlistedContacts* unlisted) {
  const awards::CAwardTally* received = ReceivedAwards(unlisted);
  if (received == nullptr) return std::string();
  const awards::CCountryFile& countries = *unlisted->AwardCountries();
  std::vector<CallAndCode> newlyTicked;
  newlyTicked.reserve(rowsToTick.size());
  for (int row : rowsToTick) newlyTicked.push_back(RowContact(list, row));
  const awards::CAwardTally before = WithTicked(*received, TickedContacts(list, -1), countries);
  return NewGainsLine(CountNewGains(before, newlyTicked, countries));
}

}  // namespace cw
