#include "unlisted/kept_entries.h"

#include <algorithm>
#include <iterator>

#include "contact/record_contact.h"

namespace cw {
namespace {

// The longest entry: its reason byte, the longest cell text and a NUL; the
// smallest block holds it.
constexpr std::size_t kLongestEntry = kCellTextMax + 2;
static_assert(CKeptEntries::kSmallestBlock >= kLongestEntry, "an entry fits any block");
// What an entry takes on most logs: a reason byte, a call of some six bytes and its NUL.
constexpr long long kTypicalEntryBytes = 8;
// A thread that readies blocks costs about what faulting in some fifty pages
// does; a search whose entries may fill this share of a block gains by it.
constexpr long long kReadyAheadFromShare = 4;  // a quarter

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

// What a short text gave, by its bytes, in a table of Slots places (a power
// of two) each holding the last text that fell on it; a text of KeyRoom bytes
// or more is worked out every time.
template <typename Value, std::size_t Slots, std::size_t KeyRoom>
class CTextMemo {
 public:
  template <typename Work>
  Value Get(const char* text, std::size_t length, Work&& work) {
    if (length >= KeyRoom) return work();
    std::uint32_t hash = kHashBasis;
    for (std::size_t i = 0; i < length; ++i) hash = (hash ^ static_cast<unsigned char>(text[i])) * kHashPrime;
    Slot& slot = slots_[hash & (Slots - 1)];
    if (slot.length == length + 1 && SameBytes(slot.key, text, length)) return slot.value;
    slot.value = work();
    CopyBytes(slot.key, text, length);
    slot.length = static_cast<std::uint8_t>(length + 1);
    return slot.value;
  }
  std::size_t BytesHeld() const { return slots_.capacity() * sizeof(Slot); }

 private:
  static_assert((Slots & (Slots - 1)) == 0, "a power of two");
  static constexpr std::uint32_t kHashBasis = 2166136261u;  // FNV-1a
  static constexpr std::uint32_t kHashPrime = 16777619u;
  struct Slot {
    char key[KeyRoom];
    std::uint8_t length = 0;  // the key's bytes and one; 0 for a slot never taken
    Value value{};
  };
  std::vector<Slot> slots_ = std::vector<Slot>(Slots);
};

// Times are a few bytes ("12:34J"), a log's some thousands of them; its
// frequencies and modes far fewer.
constexpr std::size_t kTimeSlots = 1u << 13, kFreqSlots = 1u << 12, kModeSlots = 1u << 8;
constexpr std::size_t kTimeKeyRoom = 8, kTextKeyRoom = 16;

}  // namespace

struct CKeptEntries::DetailMemo {
  CTextMemo<std::uint16_t, kTimeSlots, kTimeKeyRoom> times;
  CTextMemo<std::uint8_t, kFreqSlots, kTextKeyRoom> bands;
  CTextMemo<std::uint8_t, kModeSlots, kTextKeyRoom> groups;
  std::size_t BytesHeld() const { return times.BytesHeld() + bands.BytesHeld() + groups.BytesHeld(); }
};

CKeptEntries::CKeptEntries(std::size_t blockSize)
    : blockSize_(std::max(blockSize, kSmallestBlock)), supply_(blockSize_), memo_(std::make_unique<DetailMemo>()) {
  Clear();
}

CKeptEntries::~CKeptEntries() = default;

std::unique_ptr<char[]> CKeptEntries::NewBlock(std::size_t) { return supply_.Take(); }

void CKeptEntries::Clear() {
  supply_.StopReadying();  // a search that could not finish may have left it on
  expectedBlocks_ = 0;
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
  Release(details_);
  peak_ = 0;
  NotePeak();
}

void CKeptEntries::NotePeak() { peak_ = std::max(peak_, BytesHeld()); }

void CKeptEntries::Listed(const char* call) { listed_.insert(listed_.end(), call, call + std::strlen(call) + 1); }

void CKeptEntries::Expect(long long records) {
  const long long bytes = records * kTypicalEntryBytes;
  const long long block = static_cast<long long>(blockSize_);
  if (bytes * kReadyAheadFromShare < block) return;
  expectedBlocks_ = static_cast<std::size_t>((bytes + block - 1) / block);
  supply_.ReadyAhead();
}

void CKeptEntries::KeepDetail(const char* timeField, std::size_t timeRoom, const char* freq, const char* mode) {
  if (entryCount_ % kDetailChunk == 0) {
    details_.reserve(details_.size() + 1);
    details_.push_back(std::make_unique<confirm::ContactDetail[]>(kDetailChunk));
  }
  char freqText[kCellTextMax + 1], modeText[kCellTextMax + 1], timeText[kCellTextMax + 1];
  const auto cut = [](const char* text, std::size_t room, char* to) {
    const std::size_t length = text != nullptr ? CellTextLength(text, room) : 0;
    if (length > 0) CopyBytes(to, text, length);
    to[length] = '\0';
    return length;
  };
  // The library's texts end at their NUL; the cell's own bound holds them.
  const std::size_t freqLength = cut(freq, kCellTextMax, freqText);
  const std::size_t modeLength = cut(mode, kCellTextMax, modeText);
  const std::size_t timeLength = cut(timeField, timeRoom, timeText);
  const confirm::ContactDetail detail{
      memo_->times.Get(timeText, timeLength, [&] { return confirm::DetailTimeOf(timeText); }),
      memo_->bands.Get(freqText, freqLength, [&] { return confirm::DetailBandOf(freqText); }),
      memo_->groups.Get(modeText, modeLength, [&] { return confirm::DetailGroupOf(modeText); })};
  details_.back()[entryCount_ % kDetailChunk] = detail;
}

void CKeptEntries::KeepFields(const char* callField, std::size_t callRoom, int record, const char* dateField,
                              std::size_t dateRoom, unsigned char reason, const char* timeField,
                              std::size_t timeRoom, const char* freq, const char* mode) {
  // First: should its chunk find no memory, nothing of the entry is counted.
  KeepDetail(timeField, timeRoom, freq, mode);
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

void CKeptEntries::Keep(const char* call, int record, const char* date, unsigned char reason, const char* time,
                        const char* freq, const char* mode) {
  KeepFields(call, std::strlen(call) + 1, record, date, std::strlen(date) + 1, reason, time, std::strlen(time) + 1,
             freq, mode);
}

void CKeptEntries::EndOfSearch() { supply_.StopReadying(); }

const CKeptEntries::Run& CKeptEntries::RunOf(const std::vector<Run>& runs, std::uint32_t entry) {
  // The last run that begins at or before the entry; the first begins at 0.
  return *std::prev(std::upper_bound(runs.begin(), runs.end(), entry,
                                     [](std::uint32_t at, const Run& run) { return at < run.entry; }));
}

int CKeptEntries::RecordOf(std::uint32_t entry) const {
  const Run& run = RunOf(records_, entry);
  return static_cast<int>(run.value + (entry - run.entry));
}

const char* CKeptEntries::DateOf(std::uint32_t entry) const { return dates_.data() + RunOf(dateRuns_, entry).value; }

confirm::ContactDetail CKeptEntries::DetailOf(std::uint32_t entry) const {
  return details_[entry / kDetailChunk][entry % kDetailChunk];
}

// Noted as blocks are taken; the runs and texts may have grown since.
std::size_t CKeptEntries::PeakBytes() const { return std::max(peak_, BytesHeld()); }

std::size_t CKeptEntries::BytesHeld() const {
  return blocks_.size() * blockSize_ + supply_.ReadiedBytes() + blockEntries_.capacity() * sizeof(std::uint32_t) +
         (records_.capacity() + dateRuns_.capacity()) * sizeof(Run) + dates_.capacity() + listed_.capacity() +
         details_.size() * kDetailChunk * sizeof(confirm::ContactDetail) +
         details_.capacity() * sizeof(details_[0]) + memo_->BytesHeld();
}

}  // namespace cw
