#pragma once
// The whole log's award tally: one library cycle as the search makes it
// (load, probe, open, every record read, close, release, on every path).
// It may run on a helper thread while a modal window keeps every other
// library operation out; the progress is shared through atomics.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "awards/award_keys.h"
#include "awards/award_marks.h"
#include "awards/award_tally.h"
#include "awards/country_file.h"
#include "framework/zero_pages.h"
#include "hostlog/library_place.h"
#include "unlisted/kept_code.h"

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

// Counts the records of one walk as read by the gateway: none without a
// call; confirmed when its receipt mark counts, worked otherwise. A log names
// the same station with the same code again and again: each pair is looked
// up once, remembered in a flat table by its call's bytes and its packed code,
// and a contact that adds nothing new to the tally costs no more than finding
// it there. The table is made at its largest, of zeroed pages (a free slot
// is all zeros): a log of few stations touches few of its pages, and a log
// of many never waits for it to grow.
class CContactCounter {
 public:
  CContactCounter(awards::CAwardTally& tally, const awards::CCountryFile& countries, const awards::CAwardMarks& marks);
  // Takes the record's call, code and mark; they are counted at the next
  // Count or at Flush, when the table's line for them has come into the
  // processor's cache while the library read the next record.
  void Count(const unsigned char* record);
  // Counts what the last Count took.
  void Flush();

  // A pair's key: the call's cell in words (its field's room and a NUL more,
  // NULs after the text), then the packed code.
  static constexpr std::size_t kCallWords = 6;
  static constexpr std::size_t kKeyWords = kCallWords + 1;
  // The table's size bound: beyond this many pairs the others are looked up
  // each time, so that a log of ever new stations keeps the memory bounded.
  static constexpr std::size_t kRememberedMost = 32768;
  // Twice as many slots: at most half of them used.
  static constexpr std::size_t kSlotCount = 2 * kRememberedMost;

 private:
  struct Key {
    std::uint32_t words[kKeyWords];
  };
  // One pair in one cache line.
  struct alignas(64) Slot {
    Key key;
    std::uint32_t hash;
    unsigned char added;  // 0: the slot is free; else what the pair was added to the tally as
    awards::AwardKeys keys;
  };
  struct Taken {
    Key key;
    std::uint32_t hash;
    unsigned char wanted;  // 0: nothing taken
  };
  void CountTaken();
  Slot& SlotOf(const Key& key, std::uint32_t hash);

  awards::CAwardTally& tally_;
  const awards::CCountryFile& countries_;
  const awards::CAwardMarks& marks_;
  CZeroPages table_;
  Slot* const slots_;  // kSlotCount of them, in table_
  std::size_t used_ = 0;
  Taken taken_{};
  CCodeMemo codes_;
  // Whether each receipt byte confirms (marks_ asked once for each).
  std::array<bool, 256> confirms_{};
};

// Walks every record of the log in ORIVEL's folder. Thrown exceptions (no
// memory) leave it after the log is closed and the library released.
WalkOutcome TallyLog(const OrivelFolder& folder, const awards::CCountryFile& countries,
                     const awards::CAwardMarks& marks, WalkProgress& progress);

}  // namespace cw::awardwindow
