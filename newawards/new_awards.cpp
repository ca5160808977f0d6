#include "newawards/new_awards.h"

#include "awards/award_keys.h"
#include "framework/format_text.h"
#include "qsllist/row_text.h"
#include "res/messages.h"

namespace cw {

awards::AwardKeys KeysOfContact(const CallAndCode& contact, const awards::CCountryFile& countries) {
  return awards::KeysOf(countries, contact.call.c_str(), contact.code.c_str());
}

bool TypedMarkCounts(const std::string& markText, const awards::CAwardMarks& marks) {
  if (!markText.empty() && IsValidReceiptMark(static_cast<unsigned char>(markText[0]))) {
    return marks.Counts(static_cast<unsigned char>(markText[0]));
  }
  // None typed yet: the update will ask for one. The cards being ticked are
  // the ones in hand, to be written with the mark they will get, so what
  // they give is said rather than kept back.
  return true;
}

awards::CAwardTally WithTicked(awards::CAwardTally tally, const std::vector<awards::AwardKeys>& ticked) {
  for (const awards::AwardKeys& keys : ticked) tally.AddConfirmed(keys);
  return tally;
}

std::string NewAwardsWord(const awards::CAwardTally& tally, const CallAndCode& contact,
                          const awards::CCountryFile& countries) {
  const std::string gains = tally.NewText(KeysOfContact(contact, countries), countries);
  if (gains.empty()) return std::string();
  return FormatText(msg::kNewAwardsPattern, gains.c_str());
}

awards::NewGains CountNewGains(awards::CAwardTally tally, const std::vector<CallAndCode>& contacts,
                               const awards::CCountryFile& countries) {
  awards::NewGains total;
  for (const CallAndCode& contact : contacts) {
    const awards::AwardKeys keys = KeysOfContact(contact, countries);
    const awards::NewGains gains = tally.Gains(keys);
    total.dxcc += gains.dxcc;
    total.waja += gains.waja;
    total.jcc += gains.jcc;
    total.jcg += gains.jcg;
    tally.AddConfirmed(keys);  // a second card of the same key brings nothing more
  }
  return total;
}

std::string NewGainsLine(const awards::NewGains& gains) {
  return FormatText(msg::kConfirmNewAwardsPattern, gains.dxcc, gains.waja, gains.jcc, gains.jcg);
}

}  // namespace cw
