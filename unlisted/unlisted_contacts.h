#pragma once
// The contacts a search read and did not list (card received, or N-marked
// while the hide-N box is ticked), kept until the next search so that the
// find box can say why a card's call is not in the list.
//
// Compact by design, since a search may read a million records, and every
// byte kept is a byte the search must bring into memory while it reads: an
// entry is its reason byte and its call in one stream of fixed blocks;
// record numbers and dates are kept as runs (a search reads records in a row,
// and a log's contacts of one day follow each other), so that nothing is
// allocated per entry and nothing is copied as they grow. Calls are indexed
// by the station they name (the find box's own folding, without portable
// and area suffixes): a hash for the exact
// call, and the distinct calls in byte order for "is this a call being typed".
//
// The search only appends, and nothing else: what it keeps costs it no more
// than a copy of the call, cut as it is copied; a date is compared as its
// field's bytes and cut only where it changes. The pages of a long search's
// blocks are faulted in ahead on a thread of its own (CBlockSupply). The index is built after the search, once the
// thread that searched is idle (the list painted), on a thread of its own
// below normal priority; whatever asks of the index before then waits for
// it, with that thread raised to normal priority, or builds it itself when it
// has not begun. Between Read and the next Clear nothing may be added.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "unlisted/block_supply.h"

struct HWND__;  // a window, as <windows.h> declares it

namespace cw {

class CUnlistedContacts {
 public:
  // Why a record was not listed: its receipt mark, or this for a contact
  // whose card has not come but which carries the N mark.
  static constexpr unsigned char kNMarked = 0;

  struct Contact {
    int record = 0;
    const char* date = "";
    unsigned char reason = kNMarked;  // the receipt mark, or kNMarked
  };

  // What is known of a typed call.
  struct Lookup {
    int count = 0;         // kept contacts of exactly this call
    Contact latest;        // the one with the highest record number, when count > 0
    bool listed = false;   // the search listed a record of exactly this call
    bool prefix = false;   // the call of some record read begins with it, longer
  };

  // Entries are kept in blocks of this size (at least kSmallestBlock bytes).
  static constexpr std::size_t kBlockSize = 1u << 20;
  static constexpr std::size_t kSmallestBlock = 512;

  explicit CUnlistedContacts(std::size_t blockSize = kBlockSize);
  virtual ~CUnlistedContacts();
  CUnlistedContacts(const CUnlistedContacts&) = delete;
  CUnlistedContacts& operator=(const CUnlistedContacts&) = delete;

  // Forgets everything: a new search begins (or one could not finish). An
  // index still being built is given up first. Allocates nothing.
  void Clear();
  // A record that the search read and listed: its call is in the records read.
  void Listed(const char* call);
  // The search is about to read up to this many records: when their entries
  // may fill a good share of a block, blocks are readied ahead from the first
  // on, as many as they may fill (else from the second on, as they fill),
  // until Read.
  void Expect(long long records);
  // A record that the search read and did not list: its call and date fields
  // as the record holds them, each with its room (the bytes up to the next
  // field), cut as the list cuts them (CellTextLength); reason is its receipt
  // mark or kNMarked.
  void KeepFields(const char* callField, std::size_t callRoom, int record, const char* dateField,
                  std::size_t dateRoom, unsigned char reason);
  // The same for texts already cut as the list cuts them.
  void Keep(const char* call, int record, const char* date, unsigned char reason);
  // The search read the records from first to last (none when last < first):
  // the calls kept so far are indexed once this thread is idle.
  void Read(int first, int last);
  // Begins the index of the last Read on a thread of its own below normal
  // priority (a small one is built at once), if it is not begun yet; what
  // Read leaves for the thread's next idle moment.
  void IndexInBackground();
  // Whether the index of the last Read is complete: asking of it waits not.
  bool IndexReady() const;
  // Returns once the index of the last Read is complete: waits for its
  // thread raised to normal priority, or builds it here when none has begun.
  void WaitForIndex() const;

  // Whether a search read any record since the last Clear, and which; false
  // too when its index could not be built (no memory for it).
  bool HasRange() const;
  int FirstRead() const { return first_; }
  int LastRead() const { return last_; }
  std::size_t Size() const { return entryCount_; }

  // The kept contacts and the calls read of the station typed, as the find
  // box folds calls (JF1MOG/P is JF1MOG); as of the last Read.
  Lookup Find(const char* typed) const;

  // Bytes held, and the most held at once (the index's growth holds its old
  // and new table together), for the benchmarks; both once the index is built.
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
  // Longer folded calls are cut to this; the calls a search keeps are at
  // most 21 bytes, the room of their field.
  static constexpr std::size_t kKeyRoom = 22;
  // One distinct folded call and its records, in one piece of a cache line:
  // the index touches one place per kept contact.
  struct alignas(32) Slot {
    char key[kKeyRoom];    // the folded call and its NUL
    std::uint8_t flags;    // kTaken, kListed
    std::uint8_t reason;   // of the latest contact
    std::uint32_t count;   // kept contacts
    std::uint32_t latest;  // entry index of the latest of them
  };
  struct Key {
    char text[kKeyRoom];
    std::uint32_t hash;
  };

  static const Run& RunOf(const std::vector<Run>& runs, std::uint32_t entry);
  Key KeyOf(const char* call);
  // The slot of a folded call: its own, or the free one where it belongs.
  std::size_t Locate(const Key& key) const;
  Slot& SlotFor(const Key& key);
  void GrowSlots();
  void SortKeys();
  std::size_t HeldNow() const;
  void NotePeak(std::size_t transient = 0);

  // The index's thread: folds every kept and listed call into the slots and
  // sorts their keys; gives up when Clear asks it to.
  static unsigned long __stdcall IndexThread(void* contacts);
  void BuildIndex();
  // The timer of the wait for an idle thread: IndexInBackground.
  static void __stdcall OnIdle(HWND__* window, unsigned message, std::uintptr_t timer, unsigned long time);
  void StopIdleWait() const;
  // The index complete (or given up), however far it had come.
  void FinishIndexing() const;

  // The entries: per block, how many it holds, each as its reason byte, its
  // call and a NUL.
  const std::size_t blockSize_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::vector<std::uint32_t> blockEntries_;
  std::uint32_t blockUsed_ = 0;  // bytes, in the last block
  std::uint32_t entryCount_ = 0;
  std::vector<Run> records_;  // where the record numbers do not follow on by one
  std::uint32_t nextRecord_ = 0;
  std::vector<Run> dateRuns_;
  std::vector<char> dates_;  // each date text once per run, with its NUL
  std::string lastDateField_;  // the field bytes of the last date run, as given
  CBlockSupply supply_;
  std::size_t expectedBlocks_ = 0;  // what the entries may fill, as Expect reckons
  std::vector<char> listed_;  // the listed calls, each with its NUL, until indexed

  std::vector<Slot> slots_;  // open addressing, a power of two, at most half taken
  std::uint32_t taken_ = 0;
  std::vector<std::uint32_t> sorted_;  // taken slots in the byte order of their keys
  std::vector<char> folded_;           // working room for folding a call
  int first_ = 0;
  int last_ = 0;
  std::size_t peak_ = 0;

  // Whether the index of the last Read is still to be built: set by Read,
  // cleared once built (or given up) by whichever thread built it.
  mutable bool indexPending_ = false;
  mutable std::uintptr_t idleTimer_ = 0;  // the wait for an idle thread, while armed
  mutable void* indexer_ = nullptr;  // the index's thread while it may run
  std::atomic<bool> giveUp_{false};
  mutable bool indexFailed_ = false;  // written by the index's builder, read after it ended
};

}  // namespace cw
