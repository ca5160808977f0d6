#include "unlisted/unlisted_contacts.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "findbox/call_search.h"

namespace cw {
namespace {

// Blocks of a size that keeps the waste of the last one small next to a
// million entries, and offsets within 32 bits.
constexpr std::uint32_t kPoolBlockBits = 20;
constexpr std::uint32_t kPoolBlock = 1u << kPoolBlockBits;
constexpr std::uint32_t kEntryBlockBits = 16;
constexpr std::uint32_t kEntryBlock = 1u << kEntryBlockBits;
constexpr std::uint32_t kFirstSlots = 1024;  // a power of two
constexpr std::uint32_t kListedBit = 0x80000000u;
constexpr std::uint32_t kCountMask = ~kListedBit;

std::uint32_t Hash(const char* text, std::size_t length) {
  constexpr std::uint32_t kFnvOffset = 2166136261u;
  constexpr std::uint32_t kFnvPrime = 16777619u;
  std::uint32_t hash = kFnvOffset;
  for (std::size_t i = 0; i < length; ++i) {
    hash ^= static_cast<unsigned char>(text[i]);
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
  keys_.clear();
  groups_.clear();
  slots_.assign(kFirstSlots, 0);
  sorted_.clear();
  sortedValid_ = false;
  hasLastDate_ = false;
  first_ = 0;
  last_ = 0;
  // What a million entries left behind goes back now, not at the next growth.
  keys_.shrink_to_fit();
  groups_.shrink_to_fit();
  sorted_.shrink_to_fit();
  slots_.shrink_to_fit();
}

const char* CUnlistedContacts::TextAt(std::uint32_t at) const {
  return pool_[at >> kPoolBlockBits].get() + (at & (kPoolBlock - 1));
}

std::uint32_t CUnlistedContacts::AddText(const char* text, std::size_t length, int lead) {
  const std::size_t room = kPoolBlock - 1 - (lead >= 0 ? 1 : 0);
  if (length > room) length = room;
  const std::size_t need = length + 1 + (lead >= 0 ? 1 : 0);
  if (kPoolBlock - poolUsed_ < need) {
    pool_.emplace_back(new char[kPoolBlock]);
    poolUsed_ = 0;
  }
  const std::uint32_t at = static_cast<std::uint32_t>((pool_.size() - 1) << kPoolBlockBits) + poolUsed_;
  char* to = pool_.back().get() + poolUsed_;
  if (lead >= 0) *to++ = static_cast<char>(lead);
  std::memcpy(to, text, length);
  to[length] = '\0';
  poolUsed_ += static_cast<std::uint32_t>(need);
  return at;
}

CUnlistedContacts::Entry& CUnlistedContacts::EntryAt(std::uint32_t index) const {
  return entries_[index >> kEntryBlockBits][index & (kEntryBlock - 1)];
}

const CUnlistedContacts::Group* CUnlistedContacts::FindGroup(const char* folded, std::size_t length,
                                                             std::uint32_t hash) const {
  const std::uint32_t mask = static_cast<std::uint32_t>(slots_.size() - 1);
  for (std::uint32_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t taken = slots_[slot];
    if (taken == 0) return nullptr;
    const Group& group = groups_[taken - 1];
    if (group.hash == hash && std::memcmp(&keys_[group.key], folded, length + 1) == 0) return &group;
  }
}

void CUnlistedContacts::GrowSlots() {
  std::vector<std::uint32_t> slots(slots_.size() * 2, 0);
  const std::uint32_t mask = static_cast<std::uint32_t>(slots.size() - 1);
  for (std::uint32_t index = 0; index < groups_.size(); ++index) {
    std::uint32_t slot = groups_[index].hash & mask;
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    slots[slot] = index + 1;
  }
  slots_.swap(slots);
}

CUnlistedContacts::Group& CUnlistedContacts::GroupOf(const char* folded, std::size_t length) {
  const std::uint32_t hash = Hash(folded, length);
  if (const Group* found = FindGroup(folded, length, hash)) return const_cast<Group&>(*found);
  // At most half full, so that a probe ends soon.
  if ((groups_.size() + 1) * 2 > slots_.size()) GrowSlots();
  const std::uint32_t key = static_cast<std::uint32_t>(keys_.size());
  keys_.insert(keys_.end(), folded, folded + length + 1);
  groups_.push_back(Group{key, hash, 0, 0});
  const std::uint32_t mask = static_cast<std::uint32_t>(slots_.size() - 1);
  std::uint32_t slot = hash & mask;
  while (slots_[slot] != 0) slot = (slot + 1) & mask;
  slots_[slot] = static_cast<std::uint32_t>(groups_.size());
  sortedValid_ = false;
  return groups_.back();
}

void CUnlistedContacts::Listed(const char* call) {
  const std::size_t length = std::strlen(call);
  if (folded_.size() < length + 1) folded_.resize(length + 1);
  FoldCall(call, folded_.data());
  GroupOf(folded_.data(), std::strlen(folded_.data())).count |= kListedBit;
}

void CUnlistedContacts::Keep(const char* call, int record, const char* date, unsigned char reason) {
  const std::size_t callLength = std::strlen(call);
  if (folded_.size() < callLength + 1) folded_.resize(callLength + 1);
  FoldCall(call, folded_.data());
  Group& group = GroupOf(folded_.data(), std::strlen(folded_.data()));

  Entry entry;
  entry.record = record;
  entry.text = AddText(call, callLength, reason);
  // A log is kept in the order of its contacts: the same date follows itself.
  if (!hasLastDate_ || std::strcmp(TextAt(lastDate_), date) != 0) {
    lastDate_ = AddText(date, std::strlen(date), -1);
    hasLastDate_ = true;
  }
  entry.date = lastDate_;
  if ((entryCount_ & (kEntryBlock - 1)) == 0) entries_.emplace_back(new Entry[kEntryBlock]);
  EntryAt(entryCount_) = entry;
  // Records are read in rising order, so the newest entry is the latest record.
  group.latest = entryCount_;
  group.count = (group.count & kListedBit) | (((group.count & kCountMask) + 1) & kCountMask);
  ++entryCount_;
}

void CUnlistedContacts::Read(int first, int last) {
  first_ = first;
  last_ = last;
  SortKeys();
}

void CUnlistedContacts::SortKeys() const {
  if (sortedValid_) return;
  sorted_.resize(groups_.size());
  for (std::uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = i;
  std::sort(sorted_.begin(), sorted_.end(), [this](std::uint32_t a, std::uint32_t b) {
    return std::strcmp(&keys_[groups_[a].key], &keys_[groups_[b].key]) < 0;
  });
  sortedValid_ = true;
}

CUnlistedContacts::Lookup CUnlistedContacts::Find(const char* typed) const {
  Lookup lookup;
  std::string folded(std::strlen(typed), '\0');
  FoldCall(typed, &folded[0]);
  folded.resize(std::strlen(folded.c_str()));
  if (folded.empty()) return lookup;
  if (const Group* group = FindGroup(folded.c_str(), folded.size(), Hash(folded.data(), folded.size()))) {
    lookup.listed = (group->count & kListedBit) != 0;
    lookup.count = static_cast<int>(group->count & kCountMask);
    if (lookup.count > 0) {
      const Entry& entry = EntryAt(group->latest);
      lookup.latest.record = entry.record;
      lookup.latest.date = TextAt(entry.date);
      lookup.latest.reason = static_cast<unsigned char>(*TextAt(entry.text));
    }
  }
  // The first call in byte order after the typed one begins with it, if any does.
  SortKeys();
  auto after = std::upper_bound(sorted_.begin(), sorted_.end(), folded, [this](const std::string& key, std::uint32_t g) {
    return std::strcmp(key.c_str(), &keys_[groups_[g].key]) < 0;
  });
  lookup.prefix = after != sorted_.end() &&
                  std::strncmp(&keys_[groups_[*after].key], folded.c_str(), folded.size()) == 0;
  return lookup;
}

std::size_t CUnlistedContacts::BytesHeld() const {
  return pool_.size() * kPoolBlock + entries_.size() * kEntryBlock * sizeof(Entry) + keys_.capacity() +
         groups_.capacity() * sizeof(Group) + slots_.capacity() * sizeof(std::uint32_t) +
         sorted_.capacity() * sizeof(std::uint32_t);
}

}  // namespace cw
