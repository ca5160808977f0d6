#include "awardwindow/award_walk.h"

#include <climits>

#include "hostlog/log_gateway.h"
#include "qsllist/row_text.h"

namespace cw::awardwindow {

void CountRecord(awards::CAwardTally& tally, const awards::CCountryFile& countries, const awards::CAwardMarks& marks,
                 unsigned char* record) {
  char call[kWorkTextSize];
  char code[kWorkTextSize];
  // By the cells the list would show: a row and its record give the same keys.
  const char* callText = CellText(record, kColCall, 0, call);
  if (callText[0] == '\0') return;  // no call: no contact to count
  const awards::AwardKeys keys = awards::KeysOf(countries, callText, CellText(record, kColCode, 0, code));
  if (marks.Counts(record[orivel::kReceiptMarkOffset])) {
    tally.AddConfirmed(keys);
  } else {
    tally.AddWorked(keys);
  }
}

WalkOutcome TallyLog(const OrivelFolder& folder, const awards::CCountryFile& countries,
                     const awards::CAwardMarks& marks, WalkProgress& progress) {
  WalkOutcome outcome;
  CHostLibraryScope library(folder);
  if (!library.Loaded()) {
    outcome.end = WalkEnd::kNoLibrary;
    return outcome;
  }
  const int count = ProbeRecordCount();
  if (count == -1) {
    outcome.end = WalkEnd::kLogHeld;
    return outcome;
  }
  progress.records.store(count, std::memory_order_relaxed);
  COpenLogScope log(library);
  if (!log.Opened()) {
    outcome.end = WalkEnd::kLogHeld;
    return outcome;
  }
  for (int recordNumber = 1;; ++recordNumber) {
    if (progress.cancel.load(std::memory_order_relaxed)) {
      outcome.end = WalkEnd::kCancelled;
      break;
    }
    unsigned char* record = ReadRecord(recordNumber);
    if (!record) {
      // Past the probed count this is the log's end; within it, a hole in the tally.
      if (recordNumber <= count) {
        outcome.end = WalkEnd::kUnreadable;
        outcome.unreadableRecord = recordNumber;
      }
      break;
    }
    CountRecord(outcome.tally, countries, marks, record);
    progress.read.store(recordNumber, std::memory_order_relaxed);
    if (recordNumber == INT_MAX) break;
  }
  return outcome;
}

}  // namespace cw::awardwindow
