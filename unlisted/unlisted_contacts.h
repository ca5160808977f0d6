#pragma once
// The contacts a search read and did not list (card received, or N-marked
// while the hide-N box is ticked), kept until the next search so that the
// find box can say why a card's call is not in the list.
//
// Compact by design, since a search may read a million records: the texts of
// all entries share one byte pool, an entry is three 32-bit values, and both
// grow in fixed blocks, so that nothing is allocated per entry and nothing is
// copied as they grow. Calls are indexed by their folded form (the find box's
// own folding): a hash for the exact call, and the distinct calls in byte
// order for "is this a call being typed".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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

  CUnlistedContacts();
  ~CUnlistedContacts();
  CUnlistedContacts(const CUnlistedContacts&) = delete;
  CUnlistedContacts& operator=(const CUnlistedContacts&) = delete;

  // Forgets everything: a new search begins (or failed before it read).
  void Clear();
  // A record that the search read and listed: its call is in the records read.
  void Listed(const char* call);
  // A record that the search read and did not list. Texts are as the list
  // cuts them; reason is its receipt mark or kNMarked.
  void Keep(const char* call, int record, const char* date, unsigned char reason);
  // The search read the records from first to last (none when last < first).
  void Read(int first, int last);

  // Whether a search read any record since the last Clear, and which.
  bool HasRange() const { return last_ >= first_ && last_ > 0; }
  int FirstRead() const { return first_; }
  int LastRead() const { return last_; }
  std::size_t Size() const { return entryCount_; }

  // The kept contacts and the calls read that are exactly typed, as the find
  // box folds calls; as of the last Read.
  Lookup Find(const char* typed) const;

  // Bytes held, for the benchmarks.
  std::size_t BytesHeld() const;

 private:
  struct Entry {
    std::int32_t record;
    std::uint32_t text;  // the reason byte, then the call and its NUL, in the pool
    std::uint32_t date;  // the date and its NUL, in the pool
  };
  // Longer folded calls are cut to this; the calls a search keeps are at
  // most 21 bytes, the room of their field.
  static constexpr std::size_t kKeyRoom = 23;
  // One distinct folded call and its records, in one piece of a cache line:
  // the index touches one place per kept contact.
  struct alignas(32) Slot {
    char key[kKeyRoom];  // the folded call and its NUL
    std::uint8_t flags;  // kTaken, kListed
    std::uint32_t count;   // kept contacts
    std::uint32_t latest;  // entry index of the latest of them
  };
  struct Key {
    char text[kKeyRoom];
    std::uint32_t hash;
  };

  const char* TextAt(std::uint32_t at) const;
  std::uint32_t AddText(const char* text, std::size_t length, int lead);
  Entry& EntryAt(std::uint32_t index) const;
  Key KeyOf(const char* call);
  // The slot of a folded call: its own, or the free one where it belongs.
  std::size_t Locate(const Key& key) const;
  Slot& SlotFor(const Key& key);
  void GrowSlots();
  // Puts the last kept contact into the index. Keep leaves it for the next
  // call, so that its slot can be fetched from memory while the log's next
  // record is read.
  void FinishPending();
  void SortKeys();

  std::vector<std::unique_ptr<char[]>> pool_;  // fixed blocks of texts
  std::uint32_t poolUsed_ = 0;                 // in the last block
  std::vector<std::unique_ptr<Entry[]>> entries_;
  std::uint32_t entryCount_ = 0;
  std::vector<Slot> slots_;  // open addressing, a power of two, at most half taken
  std::uint32_t taken_ = 0;
  std::vector<std::uint32_t> sorted_;  // taken slots in the byte order of their keys
  std::vector<char> folded_;           // working room for folding a call
  bool pending_ = false;
  Key pendingKey_{};
  std::uint32_t pendingEntry_ = 0;
  std::uint32_t lastDate_ = 0;  // the date text of the last entry, reused while it repeats
  bool hasLastDate_ = false;
  int first_ = 0;
  int last_ = 0;
};

}  // namespace cw
