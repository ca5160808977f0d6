#pragma once
// The contacts a search read and did not list (card received, or N-marked
// while the hide-N box is ticked), as the search keeps them: appended in the
// order read, never changed, all dropped by Clear.
//
// Compact by design, since a search may read a million records, and every
// byte kept is a byte the search must bring into memory while it reads: an
// entry is its reason byte and its call in one stream of fixed blocks;
// record numbers and dates are kept as runs (a search reads records in a row,
// and a log's contacts of one day follow each other), so that nothing is
// allocated per entry and nothing is copied as they grow. Keeping one costs
// the search no more than a copy of the call, cut as it is copied; a date is
// compared as its field's bytes and cut only where it changes. The pages of
// a long search's blocks are faulted in ahead on a thread of its own
// (CBlockSupply). The calls the search listed are kept beside them, for the
// index to say that a call was listed. Each entry's time, band and mode group
// (four bytes: confirm::ContactDetail), for the confirmation file's received
// check, and its Code field packed in four bytes (kept_code.h), for the
// awards, go together in a stream of their own.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "confirm/contact_detail.h"
#include "contact/record_contact.h"
#include "unlisted/block_supply.h"
#include "unlisted/kept_code.h"

namespace cw {

class CKeptEntries {
 public:
  // Why a record was not listed: its receipt mark, or this for a contact
  // whose card has not come but which carries the N mark.
  static constexpr unsigned char kNMarked = 0;

  // Entries are kept in blocks of this size (at least kSmallestBlock bytes).
  static constexpr std::size_t kBlockSize = 1u << 20;
  static constexpr std::size_t kSmallestBlock = 512;

  explicit CKeptEntries(std::size_t blockSize = kBlockSize);
  virtual ~CKeptEntries();
  CKeptEntries(const CKeptEntries&) = delete;
  CKeptEntries& operator=(const CKeptEntries&) = delete;

  // Forgets everything: a new search begins (or one could not finish).
  void Clear();
  // A record that the search read and listed: its call is in the records read.
  void Listed(const char* call);
  // The search is about to read up to this many records: when their entries
  // may fill a good share of a block, blocks are readied ahead from the first
  // on, as many as they may fill (else from the second on, as they fill),
  // until EndOfSearch.
  void Expect(long long records);
  // A record that the search read and did not list, as the library filled
  // it, and its Freq and Mode texts; reason is its receipt mark or kNMarked.
  // Its call and date are kept as the list cuts them (CellTextLength), its
  // time and radio as its detail, its Code field packed (kept_code.h).
  void KeepRecord(const unsigned char* record, const char* freq, const char* mode, int number, unsigned char reason);
  // The same for texts already cut as the list cuts them, as a record would
  // hold them (each cut to its field's room).
  void Keep(const char* call, int record, const char* date, unsigned char reason, const char* time = "",
            const char* freq = "", const char* mode = "", const char* code = "");
  // The search read its last record: no more blocks are readied for it.
  void EndOfSearch();

  // Entries kept, numbered from 0 in the order kept.
  std::size_t Size() const { return entryCount_; }
  int RecordOf(std::uint32_t entry) const;
  const char* DateOf(std::uint32_t entry) const;
  // kNoCode for an entry whose Code field names no number (and beyond the entries).
  PackedCode CodeOf(std::uint32_t entry) const;
  confirm::ContactDetail DetailOf(std::uint32_t entry) const;
  // Calls visit(call, reason) for each entry in the order kept, until it
  // returns false; false when it stopped so.
  template <typename Visit>
  bool ForEachEntry(Visit&& visit) const;
  // Calls visit(call) for each listed call.
  template <typename Visit>
  void ForEachListed(Visit&& visit) const;

  // Bytes held, and the most held at once, for the benchmarks.
  std::size_t BytesHeld() const;
  std::size_t PeakBytes() const;

 protected:
  // A new block of blockSize bytes, taken as the search fills the last one
  // (from the supply); throws std::bad_alloc when there is no memory for it
  // (tests fail it on purpose).
  virtual std::unique_ptr<char[]> NewBlock(std::size_t blockSize);

 private:
  // A value that holds from an entry on, until the next run.
  struct Run {
    std::uint32_t entry;
    std::uint32_t value;  // a record number, or where a date begins in dates_
  };
  static const Run& RunOf(const std::vector<Run>& runs, std::uint32_t entry);
  // What each entry keeps beside its call: its detail and its code.
  struct Extra {
    confirm::ContactDetail detail;
    PackedCode code;
  };
  void NotePeak();
  // The next block of entries opens.
  void OpenBlock();
  confirm::ContactDetail DetailOfRecord(const unsigned char* record, const char* freq, const char* mode);
  void OpenExtraBlock();

  // Per block, how many entries it holds, each as its reason byte, its call and a NUL.
  const std::size_t blockSize_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::vector<std::uint32_t> blockEntries_;
  std::uint32_t blockUsed_ = 0;  // bytes, in the last block
  std::uint32_t entryCount_ = 0;
  std::vector<Run> records_;  // where the record numbers do not follow on by one
  std::uint32_t nextRecord_ = 0;
  std::vector<Run> dateRuns_;
  std::vector<char> dates_;  // each date text once per run, with its NUL
  // The field bytes of the last date run, as the record held them.
  char lastDateField_[kContactPlaces[kContactDate].room] = {};
  CBlockSupply supply_;
  std::size_t expectedBlocks_ = 0;  // what the entries may fill, as Expect reckons
  std::vector<char> listed_;  // the listed calls, each with its NUL
  // The entries' details and codes, in blocks of the entries' size from the
  // same supply (their pages readied ahead alike), never moved.
  const std::size_t extrasPerBlock_;
  std::vector<std::unique_ptr<char[]>> extraBlocks_;
  // What each Time, Freq and Mode text gave, remembered by its bytes: a log
  // holds few distinct ones, and reading one again costs more than the rest
  // of the keep.
  struct DetailMemo;
  std::unique_ptr<DetailMemo> memo_;
  std::size_t peak_ = 0;
};

template <typename Visit>
bool CKeptEntries::ForEachEntry(Visit&& visit) const {
  for (std::size_t block = 0; block < blocks_.size(); ++block) {
    const char* entry = blocks_[block].get();
    for (std::uint32_t n = 0; n < blockEntries_[block]; ++n) {
      const char* call = entry + 1;
      if (!visit(call, static_cast<unsigned char>(entry[0]))) return false;
      entry = call + std::strlen(call) + 1;
    }
  }
  return true;
}

template <typename Visit>
void CKeptEntries::ForEachListed(Visit&& visit) const {
  for (const char* call = listed_.data(); call < listed_.data() + listed_.size(); call += std::strlen(call) + 1) {
    visit(call);
  }
}

}  // namespace cw
