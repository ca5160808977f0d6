/*
 * Folds each kept call to a fixed-size key and gathers its entries in one hash slot, from which a
 * typed call is answered. Build clears the index, feeds the entries through KeyOf and SlotFor,
 * then the listed calls, and lastly has SortKeys order the taken slots. Find folds the typed text
 * the same way, probes for the exact key and searches the sorted order for a longer one. The
 * sorted order holds slot positions, so a slot added after SortKeys would be missing from it, and
 * table growth would make it stale.
 */
#include "unlisted/call_index.h"

#include <algorithm>
#include <cstring>

#include "callfold/call_fold.h"

namespace cw {
namespace {

constexpr std::size_t kFirstSlots = 1024;  // a power of two
constexpr std::uint8_t kTaken = 1;
constexpr std::uint8_t kListed = 2;
constexpr std::uint8_t kReceived = 4;  // some entry holds a receipt mark
constexpr std::uint8_t kNMarked = 8;   // some entry is N-marked
// How often the build looks whether it is to give up.
constexpr std::uint32_t kGiveUpCheckMask = 0xFFFF;

// FNV-1a, wrapping at 32 bits. The cast makes bytes above 127 hash alike whether char is signed or
// not.
std::uint32_t Hash(const char* text) {
  constexpr std::uint32_t kFnvOffset = 2166136261u;
  constexpr std::uint32_t kFnvPrime = 16777619u;
  std::uint32_t hash = kFnvOffset;
  for (; *text != '\0'; ++text) {
    hash ^= static_cast<unsigned char>(*text);
    hash *= kFnvPrime;
  }
  return hash;
}

bool GivenUp(const std::atomic<bool>* giveUp) { return giveUp != nullptr && *giveUp; }

}  // namespace

void CCallIndex::Clear() {
  // Swapped with an empty vector because clear() would keep the capacity.
  std::vector<Slot>().swap(slots_);  // the build makes its first table itself
  taken_ = 0;
  std::vector<std::uint32_t>().swap(sorted_);
  std::unordered_map<std::string, Receipts>().swap(mixed_);
  peak_ = 0;
  NotePeak();
}

void CCallIndex::NotePeak(std::size_t transient) { peak_ = std::max(peak_, BytesHeld() + transient); }

// Folded calls that share their first 21 bytes share a key, and so a slot.
CCallIndex::Key CCallIndex::KeyOf(const char* call) {
  const std::size_t length = std::strlen(call);
  if (folded_.size() < length + 1) folded_.resize(length + 1);
  FoldStationCall(call, folded_.data());
  Key key;
  std::strncpy(key.text, folded_.data(), kKeyRoom - 1);
  key.text[kKeyRoom - 1] = '\0';
  key.hash = Hash(key.text);
  return key;
}

std::size_t CCallIndex::Locate(const Key& key) const {
  // The mask needs a table that is not empty and a power of two: with 1024 slots, hash 1500 starts
  // at 1500 & 1023 = 476. Slots are never freed one by one, so the first free slot proves the key
  // absent.
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = key.hash & mask;
  while ((slots_[at].flags & kTaken) != 0 && std::strcmp(slots_[at].key, key.text) != 0) at = (at + 1) & mask;
  return at;
}

void CCallIndex::GrowSlots() {
  std::vector<Slot> old(slots_.size() * 2, Slot{});
  NotePeak(old.capacity() * sizeof(Slot));  // both tables, for the moment of the move
  old.swap(slots_);
  for (const Slot& slot : old) {
    if ((slot.flags & kTaken) == 0) continue;
    Key key;
    std::memcpy(key.text, slot.key, kKeyRoom);
    key.hash = Hash(key.text);
    // Placed anew because the wider mask moves keys: hash 1500 goes from 476 to 1500 when 1024
    // slots become 2048.
    slots_[Locate(key)] = slot;
  }
}

// The reference holds only until the next new key, which may grow the table.
CCallIndex::Slot& CCallIndex::SlotFor(const Key& key) {
  std::size_t at = Locate(key);
  if ((slots_[at].flags & kTaken) != 0) return slots_[at];
  // At most half taken, so that a probe ends soon.
  if ((taken_ + 1) * 2 > slots_.size()) {
    // With 1024 slots the 513th key brings this about, as 513 * 2 exceeds 1024. The position found
    // before belongs to the old table.
    GrowSlots();
    at = Locate(key);
  }
  Slot& slot = slots_[at];
  std::memcpy(slot.key, key.text, kKeyRoom);
  slot.flags = kTaken;
  ++taken_;
  return slot;
}

bool CCallIndex::Build(const CKeptEntries& entries, const std::atomic<bool>* giveUp) {
  Clear();
  slots_.assign(kFirstSlots, Slot{});
  std::uint32_t index = 0;
  const bool whole = entries.ForEachEntry([&](const char* call, unsigned char reason) {
    if ((index & kGiveUpCheckMask) == 0 && GivenUp(giveUp)) return false;
    Slot& slot = SlotFor(KeyOf(call));
    const bool nMarked = reason == CKeptEntries::kNMarked;
    // Must come before the slot is updated below, while it still describes the earlier entries.
    // Receipts at 3 and 7, an N mark at 9 and a receipt at 12 give a mixed count of 2, then 3 with
    // latest 12, while the slot counts 4.
    if (nMarked && (slot.flags & kNMarked) == 0) {
      // Its first N mark: every entry before it held a receipt.
      mixed_[slot.key] = Receipts{slot.count, slot.latest, slot.reason};
    } else if (!nMarked && (slot.flags & kNMarked) != 0) {
      Receipts& receipts = mixed_[slot.key];
      ++receipts.count;
      receipts.latest = index;
      receipts.mark = reason;
    }
    // Records are read in rising order, so the newest entry is the latest record.
    slot.latest = index++;
    slot.reason = reason;
    slot.flags |= reason == CKeptEntries::kNMarked ? kNMarked : kReceived;
    ++slot.count;
    return true;
  });
  if (!whole) return false;
  // A listed call without entries takes a slot too, with a count of 0.
  entries.ForEachListed([this](const char* call) { SlotFor(KeyOf(call)).flags |= kListed; });
  if (GivenUp(giveUp)) return false;
  SortKeys();
  NotePeak();
  return true;
}

void CCallIndex::SortKeys() {
  sorted_.clear();
  for (std::uint32_t at = 0; at < slots_.size(); ++at) {
    if ((slots_[at].flags & kTaken) != 0) sorted_.push_back(at);
  }
  std::sort(sorted_.begin(), sorted_.end(),
            [this](std::uint32_t a, std::uint32_t b) { return std::strcmp(slots_[a].key, slots_[b].key) < 0; });
}

CCallIndex::Match CCallIndex::Find(const char* typed) const {
  Match match;
  if (slots_.empty()) return match;
  std::vector<char> folded(std::strlen(typed) + 1);
  FoldStationCall(typed, folded.data());
  // An empty key would be a prefix of every call; the length limit also keeps the strcpy below
  // within the key.
  if (folded[0] == '\0' || std::strlen(folded.data()) >= kKeyRoom) return match;  // no call kept is longer
  Key key;
  std::strcpy(key.text, folded.data());
  key.hash = Hash(key.text);
  const Slot& slot = slots_[Locate(key)];
  if ((slot.flags & kTaken) != 0) {
    match.listed = (slot.flags & kListed) != 0;
    match.count = static_cast<int>(slot.count);
    match.latest = slot.latest;
    match.reason = slot.reason;
    match.anyReceived = (slot.flags & kReceived) != 0;
    match.anyNMarked = (slot.flags & kNMarked) != 0;
    // Without N marks the slot's own figures are the receipts' and mixed_ has nothing for it.
    if (match.anyReceived && !match.anyNMarked) {
      match.received = match.count;
      match.latestReceived = match.latest;
      match.receivedMark = match.reason;
    } else if (match.anyReceived) {
      const auto mixed = mixed_.find(slot.key);
      if (mixed != mixed_.end()) {
        match.received = static_cast<int>(mixed->second.count);
        match.latestReceived = mixed->second.latest;
        match.receivedMark = mixed->second.mark;
      }
    }
  }
  // The first call in byte order after the typed one begins with it, if any does.
  const auto after = std::upper_bound(sorted_.begin(), sorted_.end(), key, [this](const Key& k, std::uint32_t at) {
    return std::strcmp(k.text, slots_[at].key) < 0;
  });
  // Keys beginning with the typed one follow it directly, so one look is enough: after JF1 comes
  // JF1MOG, and their first 3 bytes agree.
  match.prefix = after != sorted_.end() && std::strncmp(slots_[*after].key, key.text, std::strlen(key.text)) == 0;
  return match;
}

std::size_t CCallIndex::BytesHeld() const {
  // A station kept apart: its key's text and the map's node, about.
  constexpr std::size_t kMixedNodeBytes = sizeof(std::string) + sizeof(Receipts) + kKeyRoom + 4 * sizeof(void*);
  return slots_.capacity() * sizeof(Slot) + sorted_.capacity() * sizeof(std::uint32_t) + folded_.capacity() +
         mixed_.size() * kMixedNodeBytes + mixed_.bucket_count() * sizeof(void*);
}

}  // namespace cw
