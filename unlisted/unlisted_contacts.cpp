#include "unlisted/unlisted_contacts.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "callfold/call_fold.h"
#include "contact/record_contact.h"
#include "framework/helper_thread.h"

namespace cw {
namespace {

// The longest entry: its reason byte, the longest cell text and a NUL; the
// smallest block holds it.
constexpr std::size_t kLongestEntry = kCellTextMax + 2;
static_assert(CUnlistedContacts::kSmallestBlock >= kLongestEntry, "an entry fits any block");
// What an entry takes on most logs: a reason byte, a call of some six bytes and its NUL.
constexpr long long kTypicalEntryBytes = 8;
// A thread that readies blocks costs about what faulting in some fifty pages
// does; a search whose entries may fill this share of a block gains by it.
constexpr long long kReadyAheadFromShare = 4;  // a quarter
constexpr std::size_t kFirstSlots = 1024;  // a power of two
constexpr std::uint8_t kTaken = 1;
constexpr std::uint8_t kListed = 2;
// Fewer contacts are indexed at once, in less time than a thread takes to start.
constexpr std::uint32_t kIndexAtOnceBelow = 1u << 16;
// The wait for the searching thread to be idle: a timer's message comes only
// when nothing else is queued, the list's paint included.
constexpr UINT kIdleDelayMs = USER_TIMER_MINIMUM;
// The stores waiting for their thread to be idle, by their timer.
std::vector<std::pair<UINT_PTR, CUnlistedContacts*>> g_idleWaits;
// How often the index's thread looks whether it is to give up.
constexpr std::uint32_t kGiveUpCheckMask = 0xFFFF;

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

// A few bytes, copied and compared in place: the library's memcpy and memcmp
// are calls, and the search makes one of each for every record it keeps.
void CopyBytes(char* to, const char* from, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
}
bool SameBytes(const char* a, const char* b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

template <typename T>
void Release(std::vector<T>& items) {
  std::vector<T>().swap(items);
}

}  // namespace

CUnlistedContacts::CUnlistedContacts(std::size_t blockSize)
    : blockSize_(std::max(blockSize, kSmallestBlock)), supply_(blockSize_) {
  Clear();
}

CUnlistedContacts::~CUnlistedContacts() {
  StopIdleWait();
  giveUp_ = true;
  FinishIndexing();
}

std::unique_ptr<char[]> CUnlistedContacts::NewBlock(std::size_t) { return supply_.Take(); }

void CUnlistedContacts::Clear() {
  supply_.StopReadying();  // a search that could not finish may have left it on
  expectedBlocks_ = 0;
  StopIdleWait();
  giveUp_ = true;
  FinishIndexing();
  giveUp_ = false;
  indexPending_ = false;
  indexFailed_ = false;
  // What a million entries left behind goes back now, not at the next growth.
  Release(blocks_);
  Release(blockEntries_);
  blockUsed_ = static_cast<std::uint32_t>(blockSize_);  // the first entry opens a block
  entryCount_ = 0;
  Release(records_);
  Release(dateRuns_);
  Release(dates_);
  lastDateField_.clear();
  Release(listed_);
  Release(slots_);  // the index makes its first table itself
  taken_ = 0;
  Release(sorted_);
  first_ = 0;
  last_ = 0;
  peak_ = 0;
  NotePeak();
}

void CUnlistedContacts::NotePeak(std::size_t transient) {
  const std::size_t held = HeldNow() + transient;
  if (held > peak_) peak_ = held;
}

const CUnlistedContacts::Run& CUnlistedContacts::RunOf(const std::vector<Run>& runs, std::uint32_t entry) {
  // The last run that begins at or before the entry; the first begins at 0.
  return *std::prev(std::upper_bound(runs.begin(), runs.end(), entry,
                                     [](std::uint32_t at, const Run& run) { return at < run.entry; }));
}

CUnlistedContacts::Key CUnlistedContacts::KeyOf(const char* call) {
  const std::size_t length = std::strlen(call);
  if (folded_.size() < length + 1) folded_.resize(length + 1);
  FoldStationCall(call, folded_.data());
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
  NotePeak(old.capacity() * sizeof(Slot));  // both tables, for the moment of the move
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

void CUnlistedContacts::Listed(const char* call) { listed_.insert(listed_.end(), call, call + std::strlen(call) + 1); }

void CUnlistedContacts::Expect(long long records) {
  const long long bytes = records * kTypicalEntryBytes;
  const long long block = static_cast<long long>(blockSize_);
  if (bytes * kReadyAheadFromShare < block) return;
  expectedBlocks_ = static_cast<std::size_t>((bytes + block - 1) / block);
  supply_.ReadyAhead();
}

void CUnlistedContacts::KeepFields(const char* callField, std::size_t callRoom, int record, const char* dateField,
                                   std::size_t dateRoom, unsigned char reason) {
  const std::size_t length = CellTextLength(callField, callRoom);
  const std::uint32_t need = static_cast<std::uint32_t>(length) + 2;  // the reason byte and the NUL
  if (blockSize_ - blockUsed_ < need) {
    // Room in the lists first, so that a block is never taken and then lost.
    blocks_.reserve(blocks_.size() + 1);
    blockEntries_.reserve(blockEntries_.size() + 1);
    // A search that fills more than one block is a long one: blocks are readied ahead.
    if (!blocks_.empty()) supply_.ReadyAhead();
    blocks_.push_back(NewBlock(blockSize_));
    // The next is readied while this one fills, if the search may want it:
    // when it was said to fill more, or fills more than it was said to.
    if (blocks_.size() < expectedBlocks_ || blocks_.size() > std::max<std::size_t>(expectedBlocks_, 1)) {
      supply_.ReadyNext();
    }
    blockEntries_.push_back(0);
    blockUsed_ = 0;
    NotePeak();
  }
  char* to = blocks_.back().get() + blockUsed_;
  to[0] = static_cast<char>(reason);
  CopyBytes(to + 1, callField, length);
  to[length + 1] = '\0';
  blockUsed_ += need;
  ++blockEntries_.back();

  const std::uint32_t number = static_cast<std::uint32_t>(record);
  if (entryCount_ == 0 || number != nextRecord_) records_.push_back(Run{entryCount_, number});
  nextRecord_ = number + 1;
  // A log is kept in the order of its contacts: the same date follows itself,
  // and the same field bytes make the same date.
  if (entryCount_ == 0 || lastDateField_.size() != dateRoom || !SameBytes(lastDateField_.data(), dateField, dateRoom)) {
    const std::size_t dateLength = CellTextLength(dateField, dateRoom);
    if (entryCount_ == 0 || std::strlen(dates_.data() + dateRuns_.back().value) != dateLength ||
        std::memcmp(dates_.data() + dateRuns_.back().value, dateField, dateLength) != 0) {
      dateRuns_.push_back(Run{entryCount_, static_cast<std::uint32_t>(dates_.size())});
      dates_.insert(dates_.end(), dateField, dateField + dateLength);
      dates_.push_back('\0');
    }
    lastDateField_.assign(dateField, dateRoom);
  }
  ++entryCount_;
}

void CUnlistedContacts::Keep(const char* call, int record, const char* date, unsigned char reason) {
  KeepFields(call, std::strlen(call) + 1, record, date, std::strlen(date) + 1, reason);
}

void CUnlistedContacts::Read(int first, int last) {
  supply_.StopReadying();
  StopIdleWait();
  first_ = first;
  last_ = last;
  indexPending_ = true;
  // Nothing more now: the index waits until the list has painted.
  idleTimer_ = SetTimer(nullptr, 0, kIdleDelayMs, &CUnlistedContacts::OnIdle);
  if (idleTimer_ != 0) g_idleWaits.emplace_back(idleTimer_, this);
}

void CALLBACK CUnlistedContacts::OnIdle(HWND, UINT, UINT_PTR timer, DWORD) {
  for (const auto& wait : g_idleWaits) {
    if (wait.first == timer) {
      wait.second->IndexInBackground();
      return;
    }
  }
  KillTimer(nullptr, timer);  // a store gone since: nothing waits for it
}

void CUnlistedContacts::StopIdleWait() const {
  if (idleTimer_ == 0) return;
  KillTimer(nullptr, idleTimer_);
  g_idleWaits.erase(std::remove_if(g_idleWaits.begin(), g_idleWaits.end(),
                                   [this](const auto& wait) { return wait.second == this; }),
                    g_idleWaits.end());
  idleTimer_ = 0;
}

void CUnlistedContacts::IndexInBackground() {
  StopIdleWait();
  if (!indexPending_ || indexer_ != nullptr) return;
  // Below normal, so that what the operator does next comes first; without a
  // thread of its own the index is built here.
  HANDLE thread = entryCount_ < kIndexAtOnceBelow
                      ? nullptr
                      : CreateThread(nullptr, 0, IndexThread, this, CREATE_SUSPENDED, nullptr);
  if (thread == nullptr) {
    IndexThread(this);
    return;
  }
  SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL);
  indexer_ = thread;
  ResumeThread(thread);
}

DWORD WINAPI CUnlistedContacts::IndexThread(void* contacts) {
  CUnlistedContacts& self = *static_cast<CUnlistedContacts*>(contacts);
  try {
    self.BuildIndex();
  } catch (...) {
    // No memory for the index: the find box says no more than before any
    // search ("見つかりません"), which is never wrong.
    self.indexFailed_ = true;
  }
  self.indexPending_ = false;
  return 0;
}

void CUnlistedContacts::BuildIndex() {
  if (slots_.empty()) slots_.assign(kFirstSlots, Slot{});
  std::uint32_t index = 0;
  for (std::size_t block = 0; block < blocks_.size(); ++block) {
    const char* entry = blocks_[block].get();
    for (std::uint32_t n = 0; n < blockEntries_[block]; ++n, ++index) {
      if ((index & kGiveUpCheckMask) == 0 && giveUp_) return;
      const char* call = entry + 1;
      Slot& slot = SlotFor(KeyOf(call));
      // Records are read in rising order, so the newest entry is the latest record.
      slot.latest = index;
      slot.reason = static_cast<std::uint8_t>(entry[0]);
      ++slot.count;
      entry = call + std::strlen(call) + 1;
    }
  }
  for (const char* call = listed_.data(); call < listed_.data() + listed_.size(); call += std::strlen(call) + 1) {
    SlotFor(KeyOf(call)).flags |= kListed;
  }
  if (giveUp_) return;
  SortKeys();
  NotePeak();
}

void CUnlistedContacts::FinishIndexing() const {
  if (indexer_ == nullptr) return;
  WaitForHelperThread(indexer_);
  CloseHandle(indexer_);
  indexer_ = nullptr;
}

bool CUnlistedContacts::IndexReady() const {
  if (indexer_ != nullptr) return WaitForSingleObject(indexer_, 0) == WAIT_OBJECT_0;
  return !indexPending_;
}

void CUnlistedContacts::WaitForIndex() const {
  StopIdleWait();
  FinishIndexing();
  // Not begun: built here and now, by the thread that asks.
  if (indexPending_) IndexThread(const_cast<CUnlistedContacts*>(this));
}

bool CUnlistedContacts::HasRange() const {
  WaitForIndex();
  return !indexFailed_ && last_ >= first_ && last_ > 0;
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
  WaitForIndex();
  if (indexFailed_ || slots_.empty()) return lookup;  // no index: no search since the last Clear
  const std::size_t length = std::strlen(typed);
  std::vector<char> folded(length + 1);
  FoldStationCall(typed, folded.data());
  if (folded[0] == '\0' || std::strlen(folded.data()) >= kKeyRoom) return lookup;  // no call kept is longer
  Key key;
  std::strcpy(key.text, folded.data());
  key.hash = Hash(key.text);
  const Slot& slot = slots_[Locate(key)];
  if ((slot.flags & kTaken) != 0) {
    lookup.listed = (slot.flags & kListed) != 0;
    lookup.count = static_cast<int>(slot.count);
    if (slot.count > 0) {
      const std::uint32_t entry = slot.latest;
      const Run& records = RunOf(records_, entry);
      lookup.latest.record = static_cast<int>(records.value + (entry - records.entry));
      lookup.latest.date = dates_.data() + RunOf(dateRuns_, entry).value;
      lookup.latest.reason = slot.reason;
    }
  }
  // The first call in byte order after the typed one begins with it, if any does.
  const auto after = std::upper_bound(sorted_.begin(), sorted_.end(), key, [this](const Key& k, std::uint32_t at) {
    return std::strcmp(k.text, slots_[at].key) < 0;
  });
  lookup.prefix = after != sorted_.end() && std::strncmp(slots_[*after].key, key.text, std::strlen(key.text)) == 0;
  return lookup;
}

std::size_t CUnlistedContacts::PeakBytes() const {
  WaitForIndex();
  return peak_;
}

std::size_t CUnlistedContacts::BytesHeld() const {
  WaitForIndex();
  return HeldNow();
}

std::size_t CUnlistedContacts::HeldNow() const {
  return blocks_.size() * blockSize_ + supply_.ReadiedBytes() + blockEntries_.capacity() * sizeof(std::uint32_t) +
         (records_.capacity() + dateRuns_.capacity()) * sizeof(Run) + dates_.capacity() + listed_.capacity() +
         slots_.capacity() * sizeof(Slot) + sorted_.capacity() * sizeof(std::uint32_t) + folded_.capacity();
}

}  // namespace cw
