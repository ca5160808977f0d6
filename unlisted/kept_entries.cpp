#include "unlisted/kept_entries.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "contact/cell_words.h"
#include "contact/word_memo.h"
#include "contact/record_contact.h"
#include "hostlog/log_record.h"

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
// are calls, and the search would make them for every record it keeps.
void CopyBytes(char* to, const char* from, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
}
template <typename T>
void Release(std::vector<T>& items) {
  std::vector<T>().swap(items);
}

// The time field's text fits two words; a Freq or a Mode text that does not
// fit its two is worked out every time.
constexpr std::size_t kTextWords = 2;
constexpr std::size_t kTextRoom = kTextWords * cell_words::kWordBytes;

// Most logs write a time as "hhmm": read here, in place, what the slower
// reading of every form (confirm::DetailTimeOf) would give; kNoDetailTime
// for any other text.
std::uint16_t HhmmMinutes(const char* field, std::size_t room) {
  constexpr std::size_t kHhmm = 4;
  constexpr int kHoursPerDay = 24, kMinutesPerHour = 60, kTens = 10;
  if (CellLimit(room) < kHhmm) return confirm::kNoDetailTime;
  for (std::size_t i = 0; i < kHhmm; ++i) {
    if (field[i] < '0' || field[i] > '9') return confirm::kNoDetailTime;
  }
  if (CellLimit(room) > kHhmm && field[kHhmm] != '\0' && field[kHhmm] != ' ') return confirm::kNoDetailTime;
  const int hours = (field[0] - '0') * kTens + (field[1] - '0');
  const int minutes = (field[2] - '0') * kTens + (field[3] - '0');
  if (hours >= kHoursPerDay || minutes >= kMinutesPerHour) return confirm::kNoDetailTime;
  return static_cast<std::uint16_t>(hours * kMinutesPerHour + minutes);
}

// Times are a log's some 1440 texts; its frequencies and modes far fewer.
constexpr unsigned kTimeMemoBits = 13, kRadioMemoBits = 12;
using TimeMemo = CWordMemo<std::uint16_t, kTextWords, kTimeMemoBits>;
using Radio = std::array<std::uint8_t, 2>;  // band and group
using RadioMemo = CWordMemo<Radio, 2 * kTextWords, kRadioMemoBits>;
// The record's fields, where the library puts them.
constexpr FieldPlace kCallField = kContactPlaces[kContactCall];
constexpr FieldPlace kDateField = kContactPlaces[kContactDate];
constexpr FieldPlace kTimeField = kContactPlaces[kContactTime];
// The call is copied whole into its entry: its room and a byte more, so that
// a fixed size is copied in place, read within the record.
constexpr std::size_t kCallCopy = 24;
static_assert(kCallCopy >= kCallField.room + 1 && kCallField.offset + kCallCopy <= orivel::kRecordSize, "the copy");

const char* TextAtField(const unsigned char* record, const FieldPlace& place) {
  return reinterpret_cast<const char*>(record + place.offset);
}

}  // namespace

struct CKeptEntries::DetailMemo {
  TimeMemo times;
  RadioMemo radios;
  CCodeMemo codes;
  std::size_t BytesHeld() const { return times.BytesHeld() + radios.BytesHeld() + codes.BytesHeld(); }
};

CKeptEntries::CKeptEntries(std::size_t blockSize)
    : blockSize_(std::max(blockSize, kSmallestBlock)),
      supply_(blockSize_),
      extrasPerBlock_(blockSize_ / sizeof(Extra)),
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
  std::memset(lastDateField_, 0, sizeof lastDateField_);
  Release(listed_);
  Release(extraBlocks_);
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

void CKeptEntries::OpenExtraBlock() {
  extraBlocks_.reserve(extraBlocks_.size() + 1);  // so that a block is never taken and then lost
  extraBlocks_.push_back(NewBlock(blockSize_));
  supply_.ReadyNext();  // in place of the one taken, when blocks are being readied
}

confirm::ContactDetail CKeptEntries::DetailOfRecord(const unsigned char* record, const char* freq, const char* mode) {
  // A text the memo does not know is cut into a string of its own to be read.
  confirm::ContactDetail detail{};
  const char* const time = TextAtField(record, kTimeField);
  detail.time = HhmmMinutes(time, kTimeField.room);
  if (detail.time == confirm::kNoDetailTime) {
    const auto timeOf = [&] {
      return confirm::DetailTimeOf(std::string(time, CellTextLength(time, kTimeField.room)).c_str());
    };
    TimeMemo::Key timeKey;
    detail.time =
        FieldCellWords(time, kTimeField.room, timeKey.words) <= kTextRoom ? memo_->times.Get(timeKey, timeOf) : timeOf();
  }
  if (freq == nullptr) freq = "";
  if (mode == nullptr) mode = "";
  const auto radioOf = [&] {
    return Radio{confirm::DetailBandOf(std::string(freq, CellTextLength(freq, kCellTextMax)).c_str()),
                 confirm::DetailGroupOf(std::string(mode, CellTextLength(mode, kCellTextMax)).c_str())};
  };
  std::uint32_t freqWords[kTextWords], modeWords[kTextWords];
  const bool fits = TextCellWords(freq, freqWords) <= kTextRoom && TextCellWords(mode, modeWords) <= kTextRoom;
  const Radio radio =
      fits ? memo_->radios.Get({{freqWords[0], freqWords[1], modeWords[0], modeWords[1]}}, radioOf) : radioOf();
  detail.band = radio[0];
  detail.group = radio[1];
  return detail;
}

void CKeptEntries::OpenBlock() {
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

void CKeptEntries::KeepRecord(const unsigned char* record, const char* freq, const char* mode, int number,
                              unsigned char reason) {
  // First: should its block find no memory, nothing of the entry is counted.
  const std::size_t extraAt = entryCount_ % extrasPerBlock_;
  if (extraAt == 0) OpenExtraBlock();
  Extra& extra = reinterpret_cast<Extra*>(extraBlocks_.back().get())[extraAt];
  extra.detail = DetailOfRecord(record, freq, mode);
  extra.code = memo_->codes.Of(TextAtField(record, kCodePlace));

  // The call's room is copied whole where the block has room for it; its
  // NUL then ends it there.
  const char* const call = TextAtField(record, kCallField);
  const std::size_t length = FieldCellLength<kCallField.room>(call);
  if (blockSize_ - blockUsed_ < length + 2) OpenBlock();  // the reason byte and the NUL
  char* const to = blocks_.back().get() + blockUsed_;
  if (blockSize_ - blockUsed_ >= 1 + kCallCopy) {
    std::memcpy(to + 1, call, kCallCopy);  // a fixed size: copied in place
  } else {
    CopyBytes(to + 1, call, length);
  }
  to[0] = static_cast<char>(reason);
  to[length + 1] = '\0';
  blockUsed_ += static_cast<std::uint32_t>(length) + 2;
  ++blockEntries_.back();

  const std::uint32_t recordNumber = static_cast<std::uint32_t>(number);
  if (entryCount_ == 0 || recordNumber != nextRecord_) records_.push_back(Run{entryCount_, recordNumber});
  nextRecord_ = recordNumber + 1;
  // A log is kept in the order of its contacts: the same date follows itself,
  // and the same field bytes make the same date.
  const char* const date = TextAtField(record, kDateField);
  if (entryCount_ == 0 || !SameFieldBytes<kDateField.room>(lastDateField_, date)) {
    const std::size_t dateLength = FieldCellLength<kDateField.room>(date);
    if (entryCount_ == 0 || std::strlen(dates_.data() + dateRuns_.back().value) != dateLength ||
        std::memcmp(dates_.data() + dateRuns_.back().value, date, dateLength) != 0) {
      dateRuns_.push_back(Run{entryCount_, static_cast<std::uint32_t>(dates_.size())});
      dates_.insert(dates_.end(), date, date + dateLength);
      dates_.push_back('\0');
    }
    std::memcpy(lastDateField_, date, sizeof lastDateField_);
  }
  ++entryCount_;
}

void CKeptEntries::Keep(const char* call, int record, const char* date, unsigned char reason, const char* time,
                        const char* freq, const char* mode, const char* code) {
  // As a record holds them: each text in its field, cut to its room.
  unsigned char fields[orivel::kRecordSize] = {};
  const auto put = [&fields](const FieldPlace& place, const char* text) {
    std::memcpy(fields + place.offset, text, std::min(std::strlen(text), place.room));
  };
  put(kCallField, call);
  put(kDateField, date);
  put(kTimeField, time);
  put(kCodePlace, code);
  KeepRecord(fields, freq, mode, record, reason);
}

PackedCode CKeptEntries::CodeOf(std::uint32_t entry) const {
  if (entry >= entryCount_) return kNoCode;
  return reinterpret_cast<const Extra*>(extraBlocks_[entry / extrasPerBlock_].get())[entry % extrasPerBlock_].code;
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
  return reinterpret_cast<const Extra*>(extraBlocks_[entry / extrasPerBlock_].get())[entry % extrasPerBlock_].detail;
}

// Noted as blocks are taken; the runs and texts may have grown since.
std::size_t CKeptEntries::PeakBytes() const { return std::max(peak_, BytesHeld()); }

std::size_t CKeptEntries::BytesHeld() const {
  return blocks_.size() * blockSize_ + supply_.ReadiedBytes() + blockEntries_.capacity() * sizeof(std::uint32_t) +
         (records_.capacity() + dateRuns_.capacity()) * sizeof(Run) + dates_.capacity() + listed_.capacity() +
         extraBlocks_.size() * blockSize_ + extraBlocks_.capacity() * sizeof(extraBlocks_[0]) +
         memo_->BytesHeld();
}

}  // namespace cw
