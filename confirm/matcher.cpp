#include "confirm/matcher.h"

#include <unordered_map>

#include "callfold/call_fold.h"
#include "confirm/band.h"
#include "confirm/mode_group.h"

namespace cw::confirm {
namespace {

std::string StationOf(const std::string& call) {
  std::string folded(call.size() + 1, '\0');
  FoldStationCall(call.c_str(), &folded[0]);
  folded.resize(std::char_traits<char>::length(folded.c_str()));
  return folded;
}

// What the match needs of a row, worked out once.
struct RowKey {
  long long minutes;
  int band;
};

long long Distance(long long a, long long b) { return a > b ? a - b : b - a; }

}  // namespace

MatchResult MatchConfirmations(const std::vector<adif::Record>& confirmations, const std::vector<ListedRow>& rows,
                               LogTimeZone zone, const ReadNotListed& readNotListed) {
  std::unordered_map<std::string, std::vector<int>> rowsOfStation;
  std::vector<RowKey> keys(rows.size());
  std::vector<bool> ticked(rows.size());
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const ListedRow& listed = rows[row];
    keys[row] = {LogRowMinutes(listed.date.c_str(), listed.time.c_str(), zone), BandOfLogFreq(listed.freq.c_str())};
    ticked[row] = listed.ticked;
    const std::string station = StationOf(listed.call);
    if (!station.empty()) rowsOfStation[station].push_back(static_cast<int>(row));
  }

  MatchResult result;
  for (std::size_t index = 0; index < confirmations.size(); ++index) {
    const adif::Record& confirmation = confirmations[index];
    const auto found = rowsOfStation.find(StationOf(confirmation.call));
    if (found == rowsOfStation.end()) {
      if (readNotListed && readNotListed(confirmation.call)) {
        ++result.notListed;
      } else {
        result.unmatched.push_back({index, Miss::kNotInLog});
      }
      continue;
    }
    const long long minutes = UtcMinutes(confirmation.date, confirmation.timeOn);
    const int band = BandOfAdif(confirmation.band.c_str(), confirmation.freq.c_str());
    int nearest = -1;
    long long nearestDistance = 0;
    Miss miss = Miss::kTime;
    for (int row : found->second) {
      const RowKey& key = keys[row];
      if (key.minutes == kNoTime || minutes == kNoTime) continue;
      const long long distance = Distance(key.minutes, minutes);
      if (distance > kTimeToleranceMinutes) continue;
      if (band == kNoBand || key.band != band) {
        if (miss == Miss::kTime) miss = Miss::kBand;
        continue;
      }
      if (!SameMode(rows[row].mode.c_str(), confirmation.mode.c_str(), confirmation.submode.c_str())) {
        miss = Miss::kMode;
        continue;
      }
      if (nearest < 0 || distance < nearestDistance) {
        nearest = row;
        nearestDistance = distance;
      }
    }
    if (nearest < 0 && miss == Miss::kTime && readNotListed && readNotListed(confirmation.call)) {
      // No listed contact of the station at that time, but the search read
      // some it did not list: the confirmed one is most likely among them.
      ++result.notListed;
    } else if (nearest < 0) {
      result.unmatched.push_back({index, miss});
    } else if (ticked[nearest]) {
      ++result.alreadyTicked;
    } else {
      ticked[nearest] = true;
      result.rowsToTick.push_back(nearest);
    }
  }
  return result;
}

}  // namespace cw::confirm
