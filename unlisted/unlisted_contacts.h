#pragma once
// The contacts a search read and did not list (card received, or N-marked
// while the hide-N box is ticked), kept until the next search so that the
// find box can say why a card's call is not in the list.
//
// A front over three parts: the entries the search appends (CKeptEntries),
// the index by call built from them (CCallIndex), and when and where that
// index is built (CIndexBuilder): once the thread that searched is idle (the
// list painted), on a thread of its own below normal priority for a long
// search. Nothing here waits unless asked to: until the index of the last
// Read is complete the lookups answer kNotReady, and whoever needs the
// answer calls WaitForIndex (the find box and the confirmation file, under
// the wait cursor). Between Read and the next Clear nothing may be added.
// After a Read of the whole log, the award keys of the received cards kept
// are reckoned the same way, on a thread of their own, for the word the find
// box and the confirmation file add when a ticked card confirms something new.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "awards/award_marks.h"
#include "awards/award_tally.h"
#include "awards/country_file.h"
#include "unlisted/call_index.h"
#include "unlisted/index_builder.h"
#include "unlisted/kept_entries.h"

namespace cw {

class CUnlistedContacts {
 public:
  static constexpr unsigned char kNMarked = CKeptEntries::kNMarked;
  static constexpr std::size_t kBlockSize = CKeptEntries::kBlockSize;
  static constexpr std::size_t kSmallestBlock = CKeptEntries::kSmallestBlock;

  // What the lookups can answer.
  enum class IndexState {
    kNotReady,     // the index of the last Read is not complete: WaitForIndex, then ask again
    kNothingRead,  // no record read since the last Clear, or no memory for the index
    kReady,        // the records the last Read names, and their contacts
  };

  struct Contact {
    int record = 0;
    const char* date = "";
    unsigned char reason = kNMarked;  // the receipt mark, or kNMarked
  };

  // What is known of a typed call; the rest holds when state is kReady.
  struct Lookup {
    IndexState state = IndexState::kNothingRead;
    int count = 0;         // kept contacts of exactly this call
    Contact latest;        // the one with the highest record number, when count > 0
    int received = 0;        // of them, the contacts whose card was received (not N-marked)
    Contact latestReceived;  // the latest of those, when received > 0
    bool listed = false;   // the search listed a record of exactly this call
    bool prefix = false;   // the call of some record read begins with it, longer
  };

  explicit CUnlistedContacts(std::size_t blockSize = kBlockSize);
  // Over entries of the caller's own (tests: blocks that find no memory).
  explicit CUnlistedContacts(std::unique_ptr<CKeptEntries> entries);
  CUnlistedContacts(const CUnlistedContacts&) = delete;
  CUnlistedContacts& operator=(const CUnlistedContacts&) = delete;

  // Forgets everything: a new search begins (or one could not finish). An
  // index still being built is given up first. Allocates nothing.
  void Clear();
  // What the search reads, as CKeptEntries takes it.
  void Listed(const char* call) { entries_->Listed(call); }
  void Expect(long long records) { entries_->Expect(records); }
  void KeepRecord(const unsigned char* record, const char* freq, const char* mode, int number, unsigned char reason) {
    entries_->KeepRecord(record, freq, mode, number, reason);
  }
  void Keep(const char* call, int record, const char* date, unsigned char reason, const char* time = "",
            const char* freq = "", const char* mode = "", const char* code = "") {
    entries_->Keep(call, record, date, reason, time, freq, mode, code);
  }
  // The search read the records from first to last (none when last < first),
  // the whole log when wholeLog (from record 1 to its end, not stopped by
  // the row cap): what it kept is indexed once this thread is idle, and after
  // a whole log the awards its received cards confirm are reckoned beside it.
  void Read(int first, int last, bool wholeLog);

  // Where the awards' country file comes from (asked on the reckoning's own
  // thread, when first needed), and the AWARDMARKS setting: which receipt
  // marks count as a card. Without a country file nothing is reckoned.
  using CountryFileSource = const awards::CCountryFile& (*)();
  void CountAwards(CountryFileSource countries, const std::string& awardMarks);
  // The marks that count, as CountAwards was given them.
  const awards::CAwardMarks& AwardMarks() const { return awardMarks_; }
  // Returns once the awards of the last Read are reckoned (as WaitForIndex).
  void WaitForAwards() { awardsBuilder_.Wait(); }
  // A listed contact whose receipt mark the update wrote since the last Read:
  // its card counts among the received ones (when AWARDMARKS counts its mark).
  // call and code as its row shows them.
  void NoteReceived(const std::string& call, const std::string& code, unsigned char mark);

  // Begins the index of the last Read now rather than at the idle moment.
  void IndexInBackground() { builder_.StartNow(); }
  // Returns once the index of the last Read is complete: waits for its
  // thread raised to normal priority, or builds it here when none has begun.
  void WaitForIndex() { builder_.Wait(); }

  // These never wait.
  IndexState State() const;
  int FirstRead() const { return first_; }
  int LastRead() const { return last_; }
  // Whether the last Read was of the whole log: a call in none of its records
  // is in no record at all.
  bool WholeLogRead() const { return wholeLog_; }
  // The award keys that the kept received cards confirm (marks that
  // AWARDMARKS counts; the N mark never), and the cards noted received since,
  // once reckoned after a Read of the whole log; nullptr before, after any
  // other Read, and when there was no memory for them.
  const awards::CAwardTally* ConfirmedAwards();
  // The country file they were reckoned by; nullptr with ConfirmedAwards.
  const awards::CCountryFile* AwardCountries() const;
  // The entries as kept, each with its date and detail (once WaitForIndex returned).
  const CKeptEntries& Entries() const { return *entries_; }
  std::size_t Size() const { return entries_->Size(); }
  // The kept contacts and the calls read of the station typed, as the find
  // box folds calls (JF1MOG/P is JF1MOG); as of the last Read.
  Lookup Find(const char* typed) const;

  // Bytes held now, and the most held at once (the index's growth holds its
  // old and new table together), for the benchmarks: the whole store's once
  // WaitForIndex returned, the entries' alone while the index is being built.
  std::size_t BytesHeld() const;
  std::size_t PeakBytes() const;

 private:
  const std::unique_ptr<CKeptEntries> entries_;
  CCallIndex index_;
  int first_ = 0;
  int last_ = 0;
  bool wholeLog_ = false;
  CountryFileSource countrySource_ = nullptr;
  awards::CAwardMarks awardMarks_{std::string()};
  // Written by the awards' work alone, read once it is done.
  awards::CAwardTally confirmed_;
  // Cards noted received, not yet in confirmed_ (its work may be under way).
  struct NotedCard {
    std::string call, code;
  };
  std::vector<NotedCard> noted_;
  const awards::CCountryFile* countries_ = nullptr;  // confirmed_ is reckoned by it
  // Last, so that they are gone (their threads given up) before what their
  // work reads. The awards have a thread of their own, so that the index
  // (which the find box waits for on every call it does not list) is never
  // later for them.
  CIndexBuilder builder_;
  CIndexBuilder awardsBuilder_;
};

}  // namespace cw
