#pragma once
// What a card newly confirms, against the received cards of the log and the
// rows ticked before it: the find box's word as a card is ticked, and the
// confirmation file's count of what its ticks bring.
#include <string>
#include <vector>

#include "awards/award_keys.h"
#include "awards/award_marks.h"
#include "awards/award_tally.h"
#include "awards/country_file.h"

namespace cw {

// A contact as its row shows it: its call and its Code (without padding).
struct CallAndCode {
  std::string call;
  std::string code;
};

// The contact's award keys, by its call and Code.
awards::AwardKeys KeysOfContact(const CallAndCode& contact, const awards::CCountryFile& countries);

// Whether the rows ticked now count for the awards once the update writes
// them: by the mark it writes, the one typed in the main window (AWARDMARKS
// may leave it out); with none typed yet, they count (the cards in hand). The
// find box's word, the confirmation report's count and the award window's
// "（データ更新で +…）" all follow it.
bool TypedMarkCounts(const std::string& markText, const awards::CAwardMarks& marks);

// The confirmed tally with the ticked rows' keys added: the received cards
// as they would stand once the update wrote the ticks (where they count).
awards::CAwardTally WithTicked(awards::CAwardTally tally, const std::vector<awards::AwardKeys>& ticked);
// "（新: DXCC United States）" when the contact's card confirms anything the
// tally does not, else "".
std::string NewAwardsWord(const awards::CAwardTally& tally, const CallAndCode& contact,
                          const awards::CCountryFile& countries);
// What the contacts' cards confirm beyond the tally, in their order, each
// new key counted once.
awards::NewGains CountNewGains(awards::CAwardTally tally, const std::vector<CallAndCode>& contacts,
                               const awards::CCountryFile& countries);
// The confirmation file's summary line of those counts.
std::string NewGainsLine(const awards::NewGains& gains);

}  // namespace cw
