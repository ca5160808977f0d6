#include "unlisted/kept_entries.h"

#include <algorithm>
#include <array>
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

// What a few short texts gave, remembered by their bytes as Words words (a
// text packed into its words, zeros after it: no text holds a NUL) in a table
// of 2^Bits places, each holding the last key that fell on it.
template <typename Value, std::size_t Words, unsigned Bits>
class CWordMemo {
 public:
  using Key = std::array<std::uint32_t, Words>;

  template <typename Work>
  Value Get(const Key& key, Work&& work) {
    std::uint32_t hash = 0;
    for (std::uint32_t word : key) hash = (hash ^ word) * kMix;
    Slot& slot = slots_[hash >> (32 - Bits)];
    if (slot.taken && SameWords(slot.key, key)) return slot.value;
    slot = Slot{key, work(), true};
    return slot.value;
  }
  std::size_t BytesHeld() const { return slots_.capacity() * sizeof(Slot); }

 private:
  // Word by word in place: the array's own comparison calls the library's memcmp.
  static bool SameWords(const Key& a, const Key& b) {
    for (std::size_t i = 0; i < Words; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }
  static constexpr std::uint32_t kMix = 0x9E3779B1u;  // the golden ratio's multiplier
  struct Slot {
    Key key{};
    Value value{};
    bool taken = false;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(std::size_t{1} << Bits);
};

constexpr std::size_t kWordBytes = sizeof(std::uint32_t);
constexpr unsigned kBitsPerByte = 8;
// The time field's text fits two words; a Freq or a Mode text that does not
// fit its two is worked out every time.
constexpr std::size_t kTextWords = 2;
constexpr std::size_t kTextRoom = kTextWords * kWordBytes;

// A text of length bytes into words at, zeros after it; false when it does
// not fit. Shifted in byte by byte: a copy would become a call of the library's memcpy.
bool PackText(const char* text, std::size_t length, std::uint32_t* at) {
  if (length > kTextRoom) return false;
  for (std::size_t i = 0; i < kTextWords; ++i) at[i] = 0;
  for (std::size_t i = 0; i < length; ++i) {
    at[i / kWordBytes] |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (kBitsPerByte * (i % kWordBytes));
  }
  return true;
}

// Times are a log's some 1440 texts; its frequencies and modes far fewer.
constexpr unsigned kTimeMemoBits = 13, kRadioMemoBits = 12;
using TimeMemo = CWordMemo<std::uint16_t, kTextWords, kTimeMemoBits>;
using Radio = std::array<std::uint8_t, 2>;  // band and group
using RadioMemo = CWordMemo<Radio, 2 * kTextWords, kRadioMemoBits>;

}  // namespace

struct CKeptEntries::DetailMemo {
  TimeMemo times;
  RadioMemo radios;
  std::size_t BytesHeld() const { return times.BytesHeld() + radios.BytesHeld(); }
};

CKeptEntries::CKeptEntries(std::size_t blockSize)
    : blockSize_(std::max(blockSize, kSmallestBlock)),
      supply_(blockSize_),
      detailsPerBlock_(blockSize_ / sizeof(confirm::ContactDetail)),
      memo_(std::make_unique<DetailMemo>()) {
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
  Release(codeBlocks_);
  codeCount_ = 0;
  Release(detailBlocks_);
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
  if (entryCount_ % detailsPerBlock_ == 0) {
    detailBlocks_.reserve(detailBlocks_.size() + 1);  // so that a block is never taken and then lost
    detailBlocks_.push_back(supply_.Take());
    supply_.ReadyNext();  // in place of the one taken, when blocks are being readied
  }
  // The library's texts end at their NUL; the cell's own bound holds them. A
  // text the memo does not know is cut into a string of its own to be read.
  const char* const freqText = freq != nullptr ? freq : "";
  const char* const modeText = mode != nullptr ? mode : "";
  const char* const timeText = timeField != nullptr ? timeField : "";
  const std::size_t freqLength = CellTextLength(freqText, kCellTextMax);
  const std::size_t modeLength = CellTextLength(modeText, kCellTextMax);
  const std::size_t timeLength = CellTextLength(timeText, timeRoom);
  confirm::ContactDetail detail{};
  const auto timeOf = [&] { return confirm::DetailTimeOf(std::string(timeText, timeLength).c_str()); };
  TimeMemo::Key timeKey;
  detail.time = PackText(timeText, timeLength, timeKey.data()) ? memo_->times.Get(timeKey, timeOf) : timeOf();
  const auto radioOf = [&] {
    return Radio{confirm::DetailBandOf(std::string(freqText, freqLength).c_str()),
                 confirm::DetailGroupOf(std::string(modeText, modeLength).c_str())};
  };
  RadioMemo::Key radioKey;
  const Radio radio =
      PackText(freqText, freqLength, radioKey.data()) && PackText(modeText, modeLength, radioKey.data() + kTextWords)
          ? memo_->radios.Get(radioKey, radioOf)
          : radioOf();
  detail.band = radio[0];
  detail.group = radio[1];
  reinterpret_cast<confirm::ContactDetail*>(detailBlocks_.back().get())[entryCount_ % detailsPerBlock_] = detail;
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

void CKeptEntries::KeepCodeInNewBlocks(PackedCode code) {
  // Entries kept without a code (Keep) have none.
  while (codeCount_ < entryCount_) {
    if (codeCount_ % kCodeBlockEntries == 0) {
      codeBlocks_.reserve(codeBlocks_.size() + 1);  // first, so that a block is never lost
      codeBlocks_.emplace_back(new PackedCode[kCodeBlockEntries]);
      NotePeak();
    }
    codeBlocks_.back()[codeCount_ % kCodeBlockEntries] = codeCount_ + 1 == entryCount_ ? code : kNoCode;
    ++codeCount_;
  }
}

PackedCode CKeptEntries::CodeOf(std::uint32_t entry) const {
  if (entry >= codeCount_) return kNoCode;
  return codeBlocks_[entry / kCodeBlockEntries][entry % kCodeBlockEntries];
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
  return reinterpret_cast<const confirm::ContactDetail*>(detailBlocks_[entry / detailsPerBlock_].get())
      [entry % detailsPerBlock_];
}

// Noted as blocks are taken; the runs and texts may have grown since.
std::size_t CKeptEntries::PeakBytes() const { return std::max(peak_, BytesHeld()); }

std::size_t CKeptEntries::BytesHeld() const {
  return blocks_.size() * blockSize_ + supply_.ReadiedBytes() + blockEntries_.capacity() * sizeof(std::uint32_t) +
         (records_.capacity() + dateRuns_.capacity()) * sizeof(Run) + dates_.capacity() + listed_.capacity() +
         codeBlocks_.size() * kCodeBlockEntries * sizeof(PackedCode) +
         codeBlocks_.capacity() * sizeof(codeBlocks_.front()) +
         detailBlocks_.size() * blockSize_ + detailBlocks_.capacity() * sizeof(detailBlocks_[0]) +
         memo_->BytesHeld();
}

}  // namespace cw
