#pragma once
// Worked and confirmed entities, prefectures, cities and counties over a log,
// and what one more card would newly confirm.
#include <string>
#include <vector>

#include "awards/award_keys.h"
#include "awards/country_file.h"

namespace cw::awards {

enum class Award { kDxcc, kWaja, kJcc, kJcg };

// What a card would newly confirm, award by award (0 or 1 each for one card).
struct NewGains {
  int dxcc = 0, waja = 0, jcc = 0, jcg = 0;
};

class CAwardTally {
 public:
  void AddWorked(const AwardKeys& keys);
  // A confirmed contact is worked too.
  void AddConfirmed(const AwardKeys& keys);

  int Worked(Award award) const;
  int Confirmed(Award award) const;
  bool IsWorked(Award award, int key) const;
  bool IsConfirmed(Award award, int key) const;

  // What a card of these keys would newly confirm, "DXCC United States,
  // WAJA 東京都, JCC 1001"; "" when nothing.
  std::string NewText(const AwardKeys& keys, const CCountryFile& countries) const;
  NewGains Gains(const AwardKeys& keys) const;

 private:
  static constexpr int kAwardCount = 4;
  // Which keys of one award are held, one flag each (keys are small
  // numbers: a county is five digits), and how many are.
  class CKeySet {
   public:
    void Add(int key);
    bool Has(int key) const;
    int Count() const { return count_; }

   private:
    std::vector<bool> flags_;
    int count_ = 0;
  };
  CKeySet worked_[kAwardCount];
  CKeySet confirmed_[kAwardCount];
};

}  // namespace cw::awards
