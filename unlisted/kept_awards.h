#pragma once
// What the kept contacts confirm for the awards: the keys of every received
// card among them, reckoned after the search from what it kept.
#include <atomic>

#include "awards/award_marks.h"
#include "awards/award_tally.h"
#include "awards/country_file.h"
#include "unlisted/kept_entries.h"

namespace cw {

// Every entry whose reason is a receipt mark that marks counts (an N-marked
// contact never does) confirms the keys of its call and code. Stops early,
// with a part of them, once giveUp is set.
awards::CAwardTally ConfirmedByKept(const CKeptEntries& entries, const awards::CAwardMarks& marks,
                                    const awards::CCountryFile& countries, const std::atomic<bool>* giveUp);

}  // namespace cw
