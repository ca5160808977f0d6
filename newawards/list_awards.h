#pragma once
// The awards' word where a card is ticked in the list: from the list's rows
// and what the last search kept. Said only after a search that read the
// whole log: one that began later, or stopped at the row cap, did not see
// every received card.
#include <functional>
#include <string>
#include <vector>

#include "awards/award_keys.h"
#include "framework/list_view.h"
#include "unlisted/unlisted_contacts.h"

namespace cw {

// A list row's award keys, by the row's index.
using RowKeys = std::function<awards::AwardKeys(int row)>;
// The keys of the ticked rows but one (-1: none left out), top to bottom;
// ticks: each row's, indexed by the row (TicksOfRows).
std::vector<awards::AwardKeys> TickedRowKeys(const std::vector<bool>& ticks, const RowKeys& keysOf, int leftOut = -1);

// The find box has just ticked row, to be written with the typed mark
// (markText): what its card newly confirms against the received cards and
// the other ticked rows ("（新: …）"), or "" (also where TypedMarkCounts
// says no: the card would confirm nothing).
std::string NewAwardsAfterTick(const CListView& list, int row, CUnlistedContacts* unlisted,
                               const std::string& markText);
// The confirmation file is about to tick rowsToTick (not ticked yet): its
// report's line of what they newly confirm against the received cards and
// the rows ticked now, or "". Where TypedMarkCounts says no, the ticks
// confirm nothing: every count is 0.
std::string NewAwardsReportLine(const CListView& list, const std::vector<int>& rowsToTick,
                                CUnlistedContacts* unlisted, const std::string& markText);

}  // namespace cw
