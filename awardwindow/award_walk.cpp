#include "awardwindow/award_walk.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "contact/record_contact.h"
#include "hostlog/log_gateway.h"
#include "qsllist/row_text.h"

namespace cw::awardwindow {
namespace {

constexpr unsigned char kAddedWorked = 1;     // or confirmed: that is worked too
constexpr unsigned char kAddedConfirmed = 2;
constexpr std::size_t kFirstSlots = 1024;
constexpr std::uint32_t kHashBasis = 2166136261u;
constexpr std::uint32_t kHashMultiplier = 0x9E3779B1u;  // the golden ratio's, as Fibonacci hashing takes it
constexpr int kHashRotation = 15;

static_assert(CContactCounter::kCallRoom == kContactPlaces[kContactCall].room, "the call's field");
static_assert(CContactCounter::kCodeRoom == kCodePlace.room, "the code's field");

// A word at a time: the walk hashes every record's key.
std::uint32_t HashOf(const unsigned char* key) {
  std::uint32_t hash = kHashBasis;
  for (std::size_t i = 0; i < CContactCounter::kKeySize; i += CContactCounter::kWordSize) {
    std::uint32_t word;
    std::memcpy(&word, key + i, sizeof word);
    hash = (hash ^ word) * kHashMultiplier;
    hash ^= hash >> kHashRotation;
  }
  return hash;
}

// Two keys the same, a word at a time: inline, where the C library's memcmp
// is a call through its DLL for every record.
bool SameKey(const unsigned char* a, const unsigned char* b) {
  for (std::size_t i = 0; i < CContactCounter::kKeySize; i += CContactCounter::kWordSize) {
    std::uint32_t left, right;
    std::memcpy(&left, a + i, sizeof left);
    std::memcpy(&right, b + i, sizeof right);
    if (left != right) return false;
  }
  return true;
}

// A field's cell into its place in a key: the whole room copied (a fixed
// size the compiler copies in place), the bytes from the cell's end on made NUL.
template <std::size_t kRoom>
std::size_t PutCell(unsigned char* to, const unsigned char* field) {
  std::memcpy(to, field, kRoom);
  const std::size_t length = CellTextLength(reinterpret_cast<const char*>(field), kRoom);
  for (std::size_t i = length; i < kRoom; ++i) to[i] = 0;
  return length;
}

}  // namespace

CContactCounter::CContactCounter(awards::CAwardTally& tally, const awards::CCountryFile& countries,
                                 const awards::CAwardMarks& marks)
    : tally_(tally), countries_(countries), marks_(marks), slots_(kFirstSlots) {
  for (std::size_t mark = 0; mark < confirms_.size(); ++mark) {
    confirms_[mark] = marks_.Counts(static_cast<unsigned char>(mark));
  }
}

CContactCounter::Slot& CContactCounter::SlotOf(const unsigned char* key, std::uint32_t hash) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.added == 0 || (slot.hash == hash && SameKey(slot.key, key))) return slot;
  }
}

void CContactCounter::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.added != 0) SlotOf(slot.key, slot.hash) = slot;
  }
}

void CContactCounter::Count(const unsigned char* record) {
  CountTaken();
  // The call and the code as their cells show them: up to the first NUL or
  // space, NULs after them to the key's end.
  if (PutCell<kCallRoom>(taken_.key, record + orivel::kCallOffset) == 0) return;  // no call: no contact
  taken_.key[kCallRoom] = 0;
  PutCell<kCodeRoom>(taken_.key + kCodeAt, record + kCodePlace.offset);
  for (std::size_t i = kCodeAt + kCodeRoom; i < kKeySize; ++i) taken_.key[i] = 0;
  const bool confirmed = confirms_[record[orivel::kReceiptMarkOffset]];
  taken_.wanted = confirmed ? kAddedWorked | kAddedConfirmed : kAddedWorked;
  taken_.hash = HashOf(taken_.key);
  __builtin_prefetch(&slots_[taken_.hash & (slots_.size() - 1)]);
}

void CContactCounter::Flush() { CountTaken(); }

void CContactCounter::CountTaken() {
  const unsigned char wanted = taken_.wanted;
  if (wanted == 0) return;
  taken_.wanted = 0;
  Slot& slot = SlotOf(taken_.key, taken_.hash);
  awards::AwardKeys keys;
  if (slot.added != 0) {
    if ((slot.added & wanted) == wanted) return;  // the tally has all this contact gives
    keys = slot.keys;
    slot.added |= wanted;
  } else {
    keys = awards::KeysOf(countries_, reinterpret_cast<const char*>(taken_.key),
                          reinterpret_cast<const char*>(taken_.key + kCodeAt));
    if (used_ < kRememberedMost) {  // beyond, counted and not remembered
      std::memcpy(slot.key, taken_.key, kKeySize);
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
  if (used_ * 2 >= slots_.size() && used_ < kRememberedMost) Grow();  // last: slot points into the table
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
    if (recordNumber == INT_MAX) break;
  }
  contacts.Flush();
  return outcome;
}

}  // namespace cw::awardwindow
