#pragma once
// The walk's counting on a thread of its own, behind the library's reads.
// The walking thread copies each record's call, code and receipt mark into a
// batch and hands a full batch over, one handoff per kBatchRecords records:
// nothing is shared record by record. Only the walking thread calls the
// library; this thread sees nothing but the copied bytes. Without a thread
// to be had, every record is counted as it is taken, on the walking thread.
#include <atomic>
#include <cstddef>
#include <memory>

#include "awardwindow/award_walk.h"

namespace cw::awardwindow {

class CCountingThread {
 public:
  // Records handed over at once, and batches in flight: the counting takes a
  // fraction of a read, so the walking thread seldom waits for a free batch.
  // The ring (2.4 MB) is larger than a processor's own cache: a batch's lines
  // have left the counting processor before the walking thread fills it again
  // (with four batches the reads slowed as the lines went back and forth).
  static constexpr int kBatchRecords = 4096;
  static constexpr int kBatchCount = 16;

  // Throws std::bad_alloc when there is no memory for the batches.
  explicit CCountingThread(CContactCounter& counter);
  // Ends the thread if Finish did not, what it counted being left as it is.
  ~CCountingThread();
  CCountingThread(const CCountingThread&) = delete;
  CCountingThread& operator=(const CCountingThread&) = delete;

  // The record's call, code and mark, copied at once: the record may change after.
  void Take(const unsigned char* record) {
    if (!current_) {
      counter_.Count(record);
      return;
    }
    Copy(record, current_->entries[current_->used]);
    if (++current_->used == kBatchRecords) HandOver(false);
  }
  // Hands the last batch over and waits until every record taken is counted.
  // Throws std::bad_alloc when the counting ran out of memory.
  void Finish();

 private:
  // What the counting needs of a record, as the record holds it.
  struct Entry {
    unsigned char call[CContactCounter::kCallRoom];
    unsigned char code[CContactCounter::kCodeRoom];
    unsigned char receiptMark;
  };
  struct Batch {
    int used = 0;
    bool last = false;  // the walk's end: no batch follows
    Entry entries[kBatchRecords];
  };
  static void Copy(const unsigned char* record, Entry& entry);
  void HandOver(bool last);
  void End();
  static unsigned long __stdcall CountingThread(void* self);
  void CountBatches();

  CContactCounter& counter_;
  std::unique_ptr<Batch[]> batches_;
  Batch* current_ = nullptr;  // the one being filled; nullptr: counted as taken
  int filling_ = 0;           // current_'s index
  void* free_ = nullptr;      // a semaphore: batches the walking thread may fill
  void* full_ = nullptr;      // a semaphore: batches handed over, not yet counted
  void* thread_ = nullptr;
  std::atomic<bool> failed_{false};  // the counting ran out of memory
};

}  // namespace cw::awardwindow
