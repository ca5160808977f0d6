#pragma once
// Matching confirmations against the listed rows: a row is confirmed when its
// station's call, its date and time (within kTimeToleranceMinutes), its band
// and its mode (or the mode's group) agree with a confirmation's. Where
// several rows agree, the one nearest in time is confirmed; a row is
// confirmed once, however many confirmations name it.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "adif/adif_reader.h"
#include "confirm/contact_time.h"

namespace cw::confirm {

inline constexpr long long kTimeToleranceMinutes = 30;

// A listed row as the list shows it.
struct ListedRow {
  std::string call, date, time, freq, mode;
  bool ticked = false;  // ticked before the match
};

// Why a confirmation matched no row, from the nearest miss: no row of the
// station; rows of the station, none within the time; within the time, none
// on the band; on the band, none in the mode.
enum class Miss { kNotInLog, kTime, kBand, kMode };

struct Unmatched {
  std::size_t confirmation;  // index into the confirmations
  Miss why;
};

struct MatchResult {
  std::vector<int> rowsToTick;  // row indices, each once, in the order found
  // Confirmations whose row is ticked already: by the operator before, or
  // for an earlier confirmation of the same contact.
  int alreadyTicked = 0;
  // Confirmations that no listed row matches, of a station whose call the
  // search read and did not list (received already, N-marked): with no row
  // of the station, or none at the confirmation's time.
  int notListed = 0;
  std::vector<Unmatched> unmatched;
};

// Whether the search read the call and kept it out of the list.
using ReadNotListed = std::function<bool(const std::string& call)>;

MatchResult MatchConfirmations(const std::vector<adif::Record>& confirmations, const std::vector<ListedRow>& rows,
                               LogTimeZone zone, const ReadNotListed& readNotListed = nullptr);

}  // namespace cw::confirm
