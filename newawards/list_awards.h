#pragma once
// The awards' word where a card is ticked in the list: from the list's rows
// and what the last search kept. Said only after a search that read the
// whole log: one that began later, or stopped at the row cap, did not see
// every received card.
#include <string>
#include <vector>

#include "framework/list_view.h"
#include "unlisted/unlisted_contacts.h"

namespace cw {

// The find box has just ticked row: what its card newly confirms against the
// received cards and the other ticked rows ("（新: …）"), or "".
std::string NewAwardsAfterTick(const CListView& list, int row, CUnlistedContacts* unlisted);
// The confirmation file is about to tick rowsToTick (not ticked yet): its
// report's line of what they newly confirm against the received cards and
// the rows ticked now, or "".
std::string NewAwardsReportLine(const CListView& list, const std::vector<int>& rowsToTick,
                                CUnlistedContacts* unlisted);

}  // namespace cw
