#include "awards/award_tally.h"

#include <string>

namespace cw::awards {
namespace {

constexpr Award kAwards[] = {Award::kDxcc, Award::kWaja, Award::kJcc, Award::kJcg};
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
      return name.empty() ? std::to_string(key) : name;
    }
    case Award::kWaja: return PrefectureName(key);
    case Award::kJcc: return CityLabel(key);
    case Award::kJcg: return CountyLabel(key);
  }
  return std::string();
}

}  // namespace

void CAwardTally::AddWorked(const AwardKeys& keys) {
  for (Award award : kAwards) {
    const int key = KeyOf(keys, award);
    if (key != 0) worked_[Index(award)].insert(key);
  }
}

void CAwardTally::AddConfirmed(const AwardKeys& keys) {
  AddWorked(keys);
  for (Award award : kAwards) {
    const int key = KeyOf(keys, award);
    if (key != 0) confirmed_[Index(award)].insert(key);
  }
}

int CAwardTally::Worked(Award award) const { return static_cast<int>(worked_[Index(award)].size()); }
int CAwardTally::Confirmed(Award award) const { return static_cast<int>(confirmed_[Index(award)].size()); }

bool CAwardTally::IsWorked(Award award, int key) const { return worked_[Index(award)].count(key) != 0; }
bool CAwardTally::IsConfirmed(Award award, int key) const { return confirmed_[Index(award)].count(key) != 0; }

NewGains CAwardTally::Gains(const AwardKeys& keys) const {
  auto gains = [&](Award award) {
    const int key = KeyOf(keys, award);
    return key != 0 && !IsConfirmed(award, key) ? 1 : 0;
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
    if (key == 0 || IsConfirmed(award, key)) continue;
    if (!text.empty()) text += kGainSeparator;
    text += kAwardNames[Index(award)];
    text += ' ';
    text += KeyLabel(award, key, countries);
  }
  return text;
}

}  // namespace cw::awards
