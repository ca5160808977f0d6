#include "newawards/list_awards.h"

#include "framework/wait_cursor.h"
#include "listkeys/copy_text.h"
#include "newawards/new_awards.h"
#include "qsllist/row_text.h"
#include "tickguard/tick_guard.h"

namespace cw {
namespace {

CallAndCode RowContact(const CListView& list, int row) {
  // The Code column is right-aligned with spaces; the code is what they pad.
  return {list.GetItemText(row, kColCall), CopiedCell(kColCode, list.GetItemText(row, kColCode))};
}

// Each row's keys by its Call and Code cells, looked up as asked.
RowKeys KeysByCells(const CListView& list, const awards::CCountryFile& countries) {
  return [&list, &countries](int row) { return KeysOfContact(RowContact(list, row), countries); };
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

std::vector<awards::AwardKeys> TickedRowKeys(const std::vector<bool>& ticks, const RowKeys& keysOf, int leftOut) {
  std::vector<awards::AwardKeys> ticked;
  for (int row = 0; row < static_cast<int>(ticks.size()); ++row) {
    if (row != leftOut && ticks[static_cast<std::size_t>(row)]) ticked.push_back(keysOf(row));
  }
  return ticked;
}

std::string NewAwardsAfterTick(const CListView& list, int row, CUnlistedContacts* unlisted,
                               const std::string& markText) {
  if (unlisted == nullptr || !TypedMarkCounts(markText, unlisted->AwardMarks())) return std::string();
  const awards::CAwardTally* received = ReceivedAwards(unlisted);
  if (received == nullptr) return std::string();
  const awards::CCountryFile& countries = *unlisted->AwardCountries();
  const awards::CAwardTally before =
      WithTicked(*received, TickedRowKeys(TicksOfRows(list), KeysByCells(list, countries), row));
  return NewAwardsWord(before, RowContact(list, row), countries);
}

std::string NewAwardsReportLine(const CListView& list, const std::vector<int>& rowsToTick,
                                CUnlistedContacts* unlisted, const std::string& markText) {
  const awards::CAwardTally* received = ReceivedAwards(unlisted);
  if (received == nullptr) return std::string();
  if (!TypedMarkCounts(markText, unlisted->AwardMarks())) return NewGainsLine(awards::NewGains());
  const awards::CCountryFile& countries = *unlisted->AwardCountries();
  std::vector<CallAndCode> newlyTicked;
  newlyTicked.reserve(rowsToTick.size());
  for (int row : rowsToTick) newlyTicked.push_back(RowContact(list, row));
  const awards::CAwardTally before =
      WithTicked(*received, TickedRowKeys(TicksOfRows(list), KeysByCells(list, countries)));
  return NewGainsLine(CountNewGains(before, newlyTicked, countries));
}

}  // namespace cw
