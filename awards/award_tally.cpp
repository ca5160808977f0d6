/*
 * Keeps two sets of keys per award, worked and confirmed, and compares a card's keys with the
 * confirmed ones to tell what it would add. Contacts are fed in first; the counts and gains
 * reflect only what has been added so far. Asking for gains changes nothing, so two cards with the
 * same new key both show it until one is added as confirmed.
 */
#include "awards/award_tally.h"

#include <string>

namespace cw::awards {
namespace {

constexpr Award kAwards[] = {Award::kDxcc, Award::kWaja, Award::kJcc, Award::kJcg};
// Indexed by the enum's value, as the key sets are, so the order must follow Award.
constexpr const char* kAwardNames[] = {"DXCC", "WAJA", "JCC", "JCG"};
constexpr char kGainSeparator[] = ", ";

int Index(Award award) { return static_cast<int>(award); }

int KeyOf(const AwardKeys& keys, Award award) {
  switch (award) {
    case Award::kDxcc: return keys.dxcc;
    case Award::kWaja: return keys.prefecture;
    case Award::kJcc: return keys.city;
    case Award::kJcg: return keys.county;
  }
  return 0;
}

std::string KeyLabel(Award award, int key, const CCountryFile& countries) {
  switch (award) {
    case Award::kDxcc: {
      const std::string& name = countries.EntityName(key);
      // An entity without a name in the country file shows as its number.
      return name.empty() ? std::to_string(key) : name;
    }
    case Award::kWaja: return PrefectureName(key);
    case Award::kJcc: return CityLabel(key);
    case Award::kJcg: return CountyLabel(key);
  }
  return std::string();
}

// Beyond any key of the four awards (a county is five digits, an entity
// three): a larger key is no key, and is never held.
constexpr int kLargestKey = 99999;
bool IsKey(int key) { return key > 0 && key <= kLargestKey; }

}  // namespace

void CAwardTally::CKeySet::Add(int key) {
  if (!IsKey(key)) return;
  const std::size_t at = static_cast<std::size_t>(key);
  // Grows just far enough to index the key: 339 needs 340 flags. The bound in IsKey caps this
  // growth.
  if (at >= flags_.size()) flags_.resize(at + 1);
  // A key already held returns here, so the count is of distinct keys, not contacts.
  if (flags_[at]) return;
  flags_[at] = true;
  ++count_;
}

bool CAwardTally::CKeySet::Has(int key) const {
  const std::size_t at = static_cast<std::size_t>(key);
  // IsKey is tested before indexing; a negative key, huge once cast, never reaches the flags.
  return IsKey(key) && at < flags_.size() && flags_[at];
}

void CAwardTally::AddWorked(const AwardKeys& keys) {
  for (Award award : kAwards) {
    const int key = KeyOf(keys, award);
    worked_[Index(award)].Add(key);
  }
}

void CAwardTally::AddConfirmed(const AwardKeys& keys) {
  // Keeps each confirmed set within the worked one, so callers need not add the contact twice.
  AddWorked(keys);
  for (Award award : kAwards) {
    const int key = KeyOf(keys, award);
    confirmed_[Index(award)].Add(key);
  }
}

int CAwardTally::Worked(Award award) const { return worked_[Index(award)].Count(); }
int CAwardTally::Confirmed(Award award) const { return confirmed_[Index(award)].Count(); }

bool CAwardTally::IsWorked(Award award, int key) const { return worked_[Index(award)].Has(key); }
bool CAwardTally::IsConfirmed(Award award, int key) const { return confirmed_[Index(award)].Has(key); }

NewGains CAwardTally::Gains(const AwardKeys& keys) const {
  auto gains = [&](Award award) {
    const int key = KeyOf(keys, award);
    return IsKey(key) && !IsConfirmed(award, key) ? 1 : 0;
  };
  NewGains result;
  result.dxcc = gains(Award::kDxcc);
  result.waja = gains(Award::kWaja);
  result.jcc = gains(Award::kJcc);
  result.jcg = gains(Award::kJcg);
  return result;
}

std::string CAwardTally::NewText(const AwardKeys& keys, const CCountryFile& countries) const {
  std::string text;
  for (Award award : kAwards) {
    const int key = KeyOf(keys, award);
    // With Japan confirmed but prefecture 10 and city 1001 not, DXCC and the zero county are
    // skipped, leaving "WAJA 東京都, JCC 1001".
    if (!IsKey(key) || IsConfirmed(award, key)) continue;
    if (!text.empty()) text += kGainSeparator;
    text += kAwardNames[Index(award)];
    text += ' ';
    text += KeyLabel(award, key, countries);
  }
  return text;
}

}  // namespace cw::awards
