#pragma once
// Matching confirmations against the listed rows: a row is confirmed when its
// station's call, its date and time (within kTimeToleranceMinutes), its band
// (the confirmation's transmit or receive band) and its mode (or the mode's
// group) agree with a confirmation's. Within one station the assignment is
// the best one: as many confirmations placed as can be, each on one row or
// one kept contact, each row once; among those, the smallest total time
// difference. A confirmation placed on a kept contact (received, N-marked)
// ticks nothing.
#include <cstddef>
#include <string>
#include <vector>

#include "adif/adif_reader.h"
#include "confirm/contact_time.h"
#include "confirm/mode_group.h"

namespace cw::confirm {

inline constexpr long long kTimeToleranceMinutes = 30;
// A log kept in Japan time and matched as UTC (or the other way) misses by this.
inline constexpr long long kZoneSlipMinutes = kJstOffsetMinutes;

// A listed row as the list shows it.
struct ListedRow {
  std::string call, date, time, freq, mode;
  bool ticked = false;  // ticked before the match
  int record = 0;       // its No
};

// A contact the search read and did not list, as the received check needs it.
struct KeptContact {
  std::string call;
  long long minutes = kNoTime;  // UTC
  int band = -1;
  ModeGroup group = ModeGroup::kNone;
};

// What the search read besides the listed rows.
struct SearchedContacts {
  std::vector<KeptContact> kept;  // of the stations the confirmations name (others serve nothing)
  // Whether the search read the whole log; when it did not, a confirmation
  // outside the times of the records it read is outside what it searched.
  bool wholeLog = true;
  long long earliest = kNoTime, latest = kNoTime;  // over every kept contact

  // Takes a kept contact's time into earliest and latest.
  void Spans(long long minutes) {
    if (minutes == kNoTime) return;
    if (earliest == kNoTime || minutes < earliest) earliest = minutes;
    if (latest == kNoTime || minutes > latest) latest = minutes;
  }
};

// Why a confirmation matched no row, from the nearest miss: no row of the
// station (or outside what the search read); rows of the station, none within
// the time; within the time, none on the band; on the band, none in the mode;
// no row within the time, but one whose time cannot be read.
enum class Miss { kNotInLog, kTime, kBand, kMode, kRowTime };

struct Unmatched {
  std::size_t confirmation;  // index into the confirmations
  Miss why;
  int row = -1;  // for kRowTime: the row whose time cannot be read
};

struct MatchResult {
  std::vector<int> rowsToTick;  // row indices, each once
  // Confirmations whose row is ticked already: by the operator before, or
  // for another confirmation of the same contact.
  int alreadyTicked = 0;
  // Confirmations whose contact is a kept one (received, N-marked): the same
  // station within the time, on that band and in that mode group.
  int notListed = 0;
  std::vector<Unmatched> unmatched;
  // Of the unmatched, those that lie kZoneSlipMinutes (within the
  // tolerance) from a contact of their station: a sign of the wrong zone.
  int zoneSlipped = 0;
};

MatchResult MatchConfirmations(const std::vector<adif::Record>& confirmations, const std::vector<ListedRow>& rows,
                               LogTimeZone zone, const SearchedContacts& searched = SearchedContacts());

// The station a call names, as the find box folds calls (JF1MOG/P is JF1MOG).
std::string StationOf(const std::string& call);

}  // namespace cw::confirm
