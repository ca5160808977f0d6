/*
 * Reads the log record by record through the library and sums it into a tally. TallyLog loads the
 * library, probes the count, opens the log and hands each record to a CContactCounter. The counter
 * runs one record behind: it takes a contact, starts the fetch of its table slot and counts it at
 * the next record, so the walk has to end with a Flush. Through the progress object a watcher
 * follows the counts and can ask for a stop.
 */
#include "awardwindow/award_walk.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "contact/cell_words.h"
#include "contact/record_contact.h"
#include "contact/word_memo.h"
#include "framework/prefetch.h"
#include "hostlog/log_gateway.h"

namespace cw::awardwindow {
namespace {

constexpr unsigned char kAddedWorked = 1;     // or confirmed: that is worked too
constexpr unsigned char kAddedConfirmed = 2;

constexpr FieldPlace kCallField = kContactPlaces[kContactCall];
static_assert(CContactCounter::kCallWords * sizeof(std::uint32_t) >= kCallField.room + 1, "the call's words");
// The hash's high bits pick the slot: the low ones of a product vary least.
constexpr int kSlotShift = 15;
// 65536 slots shifted by 15 make 2^31, so the index comes from bits 15 to 30 of the hash.
static_assert((CContactCounter::kSlotCount & (CContactCounter::kSlotCount - 1)) == 0 &&
                  (CContactCounter::kSlotCount << kSlotShift) - 1 <= UINT32_MAX,
              "the slots a power of two, picked within the hash's bits");
constexpr std::size_t kSlotMask = CContactCounter::kSlotCount - 1;
std::size_t SlotIndex(std::uint32_t hash) { return (hash >> kSlotShift) & kSlotMask; }

}  // namespace

CContactCounter::CContactCounter(awards::CAwardTally& tally, const awards::CCountryFile& countries,
                                 const awards::CAwardMarks& marks)
    : tally_(tally),
      countries_(countries),
      marks_(marks),
      table_(kSlotCount * sizeof(Slot)),
      slots_(static_cast<Slot*>(table_.Bytes())) {
  // A mark is one byte, so with all 256 values filled in here Count can index the table without a
  // range check.
  for (std::size_t mark = 0; mark < confirms_.size(); ++mark) {
    confirms_[mark] = marks_.Counts(static_cast<unsigned char>(mark));
  }
}

// Steps on from the hash's slot, wrapping at the end, to the pair's own slot or the first free
// one. The search ends because CountTaken fills at most half the slots.
CContactCounter::Slot& CContactCounter::SlotOf(const Key& key, std::uint32_t hash) {
  for (std::size_t i = SlotIndex(hash);; i = (i + 1) & kSlotMask) {
    Slot& slot = slots_[i];
    if (slot.added == 0 || (slot.hash == hash && SameWords(slot.key.words, key.words))) return slot;
  }
}

void CContactCounter::Count(const unsigned char* record) {
  // Must come first, as the lines below overwrite taken_. It also leaves wanted at 0, so a record
  // with no call leaves nothing to count.
  CountTaken();
  // The call as its cell shows it: up to the first NUL or space, NULs after it.
  if (FieldCellWords(reinterpret_cast<const char*>(record + kCallField.offset), kCallField.room, taken_.key.words) == 0) {
    return;  // no call: no contact
  }
  taken_.key.words[kCallWords] = codes_.Of(reinterpret_cast<const char*>(record + kCodePlace.offset));
  const bool confirmed = confirms_[record[orivel::kReceiptMarkOffset]];
  taken_.wanted = confirmed ? kAddedWorked | kAddedConfirmed : kAddedWorked;
  taken_.hash = HashOfWords(taken_.key.words);
  PrefetchLine(&slots_[SlotIndex(taken_.hash)]);
}

void CContactCounter::Flush() { CountTaken(); }

void CContactCounter::CountTaken() {
  const unsigned char wanted = taken_.wanted;
  if (wanted == 0) return;
  // Cleared at once, so that a second Flush counts nothing.
  taken_.wanted = 0;
  Slot& slot = SlotOf(taken_.key, taken_.hash);
  awards::AwardKeys keys;
  if (slot.added != 0) {
    // A pair added as worked (1) and now confirmed wants 3: 1 & 3 is 1, so it goes on and added
    // becomes 3. From then on the pair's contacts, worked or confirmed, return here.
    if ((slot.added & wanted) == wanted) return;  // the tally has all this contact gives
    keys = slot.keys;
    slot.added |= wanted;
  } else {
    char code[kCodeTextSize];
    UnpackCode(taken_.key.words[kCallWords], code);
    keys = awards::KeysOf(countries_, reinterpret_cast<const char*>(taken_.key.words), code);
    if (used_ < kRememberedMost) {  // beyond, counted and not remembered
      slot.key = taken_.key;
      slot.hash = taken_.hash;
      slot.added = wanted;
      slot.keys = keys;
      ++used_;
    }
  }
  if (wanted & kAddedConfirmed) {
    tally_.AddConfirmed(keys);
  } else {
    tally_.AddWorked(keys);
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
  // Declared after library and so destroyed before it: on each return the log is closed first,
  // then the library released.
  COpenLogScope log(library);
  if (!log.Opened()) {
    outcome.end = WalkEnd::kLogHeld;
    return outcome;
  }
  CContactCounter contacts(outcome.tally, countries, marks);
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
    contacts.Count(record);
    progress.read.store(recordNumber, std::memory_order_relaxed);
    // Leaves before ++recordNumber would overflow.
    if (recordNumber == INT_MAX) break;
  }
  // The last record read is only taken so far; without this it would be missing from the tally.
  contacts.Flush();
  return outcome;
}

}  // namespace cw::awardwindow
