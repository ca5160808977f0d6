#pragma once
// The kept entries' calls, indexed by the station they name (the find box's
// own folding: JF1MOG/P is JF1MOG): a hash for the exact call, and the
// distinct calls in byte order for "is this a call being typed". Built in one
// go from entries that no longer change, then only read; it knows nothing of
// threads or of when it is built (CIndexBuilder).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "unlisted/kept_entries.h"

namespace cw {

class CCallIndex {
 public:
  // What the index knows of a typed call's station.
  struct Match {
    int count = 0;              // entries of exactly this station
    std::uint32_t latest = 0;   // the last kept of them (the highest record), when count > 0
    unsigned char reason = 0;   // that entry's reason
    bool listed = false;        // a listed call names this station
    bool prefix = false;        // the station of some call read begins with it, longer
    // Which reasons its entries hold.
    bool anyReceived = false;
    bool anyNMarked = false;
    // Its entries that hold a receipt mark: how many, the last of them and its mark.
    int received = 0;
    std::uint32_t latestReceived = 0;
    unsigned char receivedMark = 0;
  };

  CCallIndex() = default;
  CCallIndex(const CCallIndex&) = delete;
  CCallIndex& operator=(const CCallIndex&) = delete;

  // The index of every entry and listed call of entries, whatever it held
  // before. False when it gave up, as soon as it saw giveUp set (it looks
  // every so often); what it holds then serves nothing. Throws std::bad_alloc
  // when there is no memory for it.
  bool Build(const CKeptEntries& entries, const std::atomic<bool>* giveUp = nullptr);
  // Forgets everything, its memory too.
  void Clear();

  // An index not built finds nothing.
  Match Find(const char* typed) const;

  // Bytes held, and the most held at once (its growth holds the old and the
  // new table together), for the benchmarks.
  std::size_t BytesHeld() const;
  std::size_t PeakBytes() const { return peak_; }

 private:
  // Longer folded calls are cut to this; the calls a search keeps are at
  // most 21 bytes, the room of their field.
  static constexpr std::size_t kKeyRoom = 22;
  // One distinct folded call and its entries, in one piece of a cache line:
  // the index touches one place per entry.
  struct alignas(32) Slot {
    char key[kKeyRoom];    // the folded call and its NUL
    std::uint8_t flags;    // kTaken, kListed, kReceived, kNMarked
    std::uint8_t reason;   // of the latest entry
    std::uint32_t count;   // entries
    std::uint32_t latest;  // the latest of them
  };
  struct Key {
    char text[kKeyRoom];
    std::uint32_t hash;
  };
  // The receipts of a station whose entries hold N marks too (hide-N ticked).
  struct Receipts {
    std::uint32_t count = 0;
    std::uint32_t latest = 0;
    unsigned char mark = 0;
  };

  Key KeyOf(const char* call);
  // The slot of a folded call: its own, or the free one where it belongs.
  std::size_t Locate(const Key& key) const;
  Slot& SlotFor(const Key& key);
  void GrowSlots();
  void SortKeys();
  void NotePeak(std::size_t transient = 0);

  std::vector<Slot> slots_;  // open addressing, a power of two, at most half taken
  std::uint32_t taken_ = 0;
  std::vector<std::uint32_t> sorted_;  // taken slots in the byte order of their keys
  std::vector<char> folded_;           // working room for folding a call
  // Few stations mix receipts and N marks: their receipts are kept apart, by
  // the folded call, rather than every slot made larger.
  std::unordered_map<std::string, Receipts> mixed_;
  std::size_t peak_ = 0;
};

}  // namespace cw
