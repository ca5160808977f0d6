#pragma once
// The whole log's award tally: one library cycle as the search makes it
// (load, probe, open, every record read, close, release, on every path).
// It may run on a helper thread while a modal window keeps every other
// library operation out; the progress is shared through atomics.
#include <atomic>

#include "awards/award_keys.h"
#include "awards/award_marks.h"
#include "awards/award_tally.h"
#include "awards/country_file.h"
#include "hostlog/library_place.h"

namespace cw::awardwindow {

// Between the walk and whoever watches it.
struct WalkProgress {
  std::atomic<int> records{0};  // the log's record count, once probed
  std::atomic<int> read{0};     // records read so far
  std::atomic<bool> cancel{false};
};

enum class WalkEnd {
  kDone,
  kCancelled,   // stopped at the watcher's word: the tally is not whole
  kNoLibrary,   // the library missing or lacking an entry point
  kLogHeld,     // ORIVEL holds the log
  kUnreadable,  // a record within the log did not read: the tally is not whole
};

struct WalkOutcome {
  WalkEnd end = WalkEnd::kDone;
  int unreadableRecord = 0;  // kUnreadable's record
  awards::CAwardTally tally;
};

// Counts one record read by the gateway: none without a call; confirmed
// when its receipt mark counts, worked otherwise.
void CountRecord(awards::CAwardTally& tally, const awards::CCountryFile& countries, const awards::CAwardMarks& marks,
                 unsigned char* record);

// Walks every record of the log in ORIVEL's folder. Thrown exceptions (no
// memory) leave it after the log is closed and the library released.
WalkOutcome TallyLog(const OrivelFolder& folder, const awards::CCountryFile& countries,
                     const awards::CAwardMarks& marks, WalkProgress& progress);

}  // namespace cw::awardwindow
