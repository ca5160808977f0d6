#include "unlisted/unlisted_contacts.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "findbox/call_search.h"

namespace cw {
namespace {

// Blocks of a size that keeps the waste of the last one small next to a
// million entries, and offsets within 32 bits.
constexpr std::uint32_t kPoolBlockBits = 20;
constexpr std::uint32_t kPoolBlock = 1u << kPoolBlockBits;
constexpr std::uint32_t kEntryBlockBits = 16;
constexpr std::uint32_t kEntryBlock = 1u << kEntryBlockBits;
constexpr std::size_t kFirstSlots = 1024;  // a power of two
constexpr std::uint8_t kTaken = 1;
constexpr std::uint8_t kListed = 2;
constexpr int kNoLead = -1;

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

}  // namespace

CUnlistedContacts::CUnlistedContacts() { Clear(); }
CUnlistedContacts::~CUnlistedContacts() = default;

void CUnlistedContacts::Clear() {
  pool_.clear();
  poolUsed_ = kPoolBlock;  // the first text opens a block
  entries_.clear();
  entryCount_ = 0;
  slots_.assign(kFirstSlots, Slot{});
  taken_ = 0;
  sorted_.clear();
  pending_ = false;
  hasLastDate_ = false;
  first_ = 0;
  last_ = 0;
  // What a million entries left behind goes back now, not at the next growth.
  slots_.shrink_to_fit();
  sorted_.shrink_to_fit();
}

const char* CUnlistedContacts::TextAt(std::uint32_t at) const {
  return pool_[at >> kPoolBlockBits].get() + (at & (kPoolBlock - 1));
}

std::uint32_t CUnlistedContacts::AddText(const char* text, std::size_t length, int lead) {
  const std::size_t leadBytes = lead == kNoLead ? 0 : 1;
  if (length > kPoolBlock - 1 - leadBytes) length = kPoolBlock - 1 - leadBytes;
  const std::size_t need = leadBytes + length + 1;
  if (kPoolBlock - poolUsed_ < need) {
    pool_.emplace_back(new char[kPoolBlock]);
    poolUsed_ = 0;
  }
  const std::uint32_t at = static_cast<std::uint32_t>((pool_.size() - 1) << kPoolBlockBits) + poolUsed_;
  char* to = pool_.back().get() + poolUsed_;
  if (leadBytes != 0) *to++ = static_cast<char>(lead);
  std::memcpy(to, text, length);
  to[length] = '\0';
  poolUsed_ += static_cast<std::uint32_t>(need);
  return at;
}

CUnlistedContacts::Entry& CUnlistedContacts::EntryAt(std::uint32_t index) const {
  return entries_[index >> kEntryBlockBits][index & (kEntryBlock - 1)];
}

CUnlistedContacts::Key CUnlistedContacts::KeyOf(const char* call) {
  const std::size_t length = std::strlen(call);
  if (folded_.size() < length + 1) folded_.resize(length + 1);
  FoldCall(call, folded_.data());
  Key key;
  std::strncpy(key.text, folded_.data(), kKeyRoom - 1);
  key.text[kKeyRoom - 1] = '\0';
  key.hash = Hash(key.text);
  return key;
}

std::size_t CUnlistedContacts::Locate(const Key& key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = key.hash & mask;
  while ((slots_[at].flags & kTaken) != 0 && std::strcmp(slots_[at].key, key.text) != 0) at = (at + 1) & mask;
  return at;
}

void CUnlistedContacts::GrowSlots() {
  std::vector<Slot> old(slots_.size() * 2, Slot{});
  old.swap(slots_);
  for (const Slot& slot : old) {
    if ((slot.flags & kTaken) == 0) continue;
    Key key;
    std::memcpy(key.text, slot.key, kKeyRoom);
    key.hash = Hash(key.text);
    slots_[Locate(key)] = slot;
  }
}

CUnlistedContacts::Slot& CUnlistedContacts::SlotFor(const Key& key) {
  std::size_t at = Locate(key);
  if ((slots_[at].flags & kTaken) != 0) return slots_[at];
  // At most half taken, so that a probe ends soon.
  if ((taken_ + 1) * 2 > slots_.size()) {
    GrowSlots();
    at = Locate(key);
  }
  Slot& slot = slots_[at];
  std::memcpy(slot.key, key.text, kKeyRoom);
  slot.flags = kTaken;
  ++taken_;
  return slot;
}

void CUnlistedContacts::FinishPending() {
  if (!pending_) return;
  pending_ = false;
  Slot& slot = SlotFor(pendingKey_);
  // Records are read in rising order, so the newest entry is the latest record.
  slot.latest = pendingEntry_;
  ++slot.count;
}

void CUnlistedContacts::Listed(const char* call) {
  FinishPending();
  SlotFor(KeyOf(call)).flags |= kListed;
}

void CUnlistedContacts::Keep(const char* call, int record, const char* date, unsigned char reason) {
  FinishPending();
  pendingKey_ = KeyOf(call);
  pendingEntry_ = entryCount_;
  pending_ = true;
  // Where the index will want it, while the library reads the next record.
  PreFetchCacheLine(PF_TEMPORAL_LEVEL_1, &slots_[pendingKey_.hash & (slots_.size() - 1)]);

  Entry entry;
  entry.record = record;
  entry.text = AddText(call, std::strlen(call), reason);
  // A log is kept in the order of its contacts: the same date follows itself.
  if (!hasLastDate_ || std::strcmp(TextAt(lastDate_), date) != 0) {
    lastDate_ = AddText(date, std::strlen(date), kNoLead);
    hasLastDate_ = true;
  }
  entry.date = lastDate_;
  if ((entryCount_ & (kEntryBlock - 1)) == 0) entries_.emplace_back(new Entry[kEntryBlock]);
  EntryAt(entryCount_) = entry;
  ++entryCount_;
}

void CUnlistedContacts::Read(int first, int last) {
  FinishPending();
  first_ = first;
  last_ = last;
  SortKeys();
}

void CUnlistedContacts::SortKeys() {
  sorted_.clear();
  for (std::uint32_t at = 0; at < slots_.size(); ++at) {
    if ((slots_[at].flags & kTaken) != 0) sorted_.push_back(at);
  }
  std::sort(sorted_.begin(), sorted_.end(),
            [this](std::uint32_t a, std::uint32_t b) { return std::strcmp(slots_[a].key, slots_[b].key) < 0; });
}

CUnlistedContacts::Lookup CUnlistedContacts::Find(const char* typed) const {
  Lookup lookup;
  const std::size_t length = std::strlen(typed);
  std::vector<char> folded(length + 1);
  FoldCall(typed, folded.data());
  if (folded[0] == '\0' || std::strlen(folded.data()) >= kKeyRoom) return lookup;  // no call kept is longer
  Key key;
  std::strcpy(key.text, folded.data());
  key.hash = Hash(key.text);
  const Slot& slot = slots_[Locate(key)];
  if ((slot.flags & kTaken) != 0) {
    lookup.listed = (slot.flags & kListed) != 0;
    lookup.count = static_cast<int>(slot.count);
    if (slot.count > 0) {
      const Entry& entry = EntryAt(slot.latest);
      lookup.latest.record = entry.record;
      lookup.latest.date = TextAt(entry.date);
      lookup.latest.reason = static_cast<unsigned char>(*TextAt(entry.text));
    }
  }
  // The first call in byte order after the typed one begins with it, if any does.
  const auto after = std::upper_bound(sorted_.begin(), sorted_.end(), key, [this](const Key& k, std::uint32_t at) {
    return std::strcmp(k.text, slots_[at].key) < 0;
  });
  lookup.prefix = after != sorted_.end() && std::strncmp(slots_[*after].key, key.text, std::strlen(key.text)) == 0;
  return lookup;
}

std::size_t CUnlistedContacts::BytesHeld() const {
  return pool_.size() * kPoolBlock + entries_.size() * kEntryBlock * sizeof(Entry) + slots_.capacity() * sizeof(Slot) +
         sorted_.capacity() * sizeof(std::uint32_t) + folded_.capacity();
}

}  // namespace cw
