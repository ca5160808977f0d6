/*
 * Moves the counting of records to a second thread through a ring of batches. Two semaphores pass
 * the batches to and fro: full_ counts those ready to be counted, free_ those ready to be filled,
 * and both sides go round the ring in the same order. The walking thread calls Finish after its
 * last record, to wait for the counting and learn of its failure. Without a thread, current_ stays
 * null and Finish only flushes the counter.
 */
#include "awardwindow/counting_thread.h"

#include <windows.h>

#include <cstring>
#include <new>

#include "hostlog/log_record.h"

namespace cw::awardwindow {

static_assert(orivel::kCodeOffset + CContactCounter::kCodeRoom <= orivel::kReceiptMarkOffset, "the code's cell");

CCountingThread::CCountingThread(CContactCounter& counter)
    : counter_(counter), batches_(new Batch[kBatchCount]) {
  free_ = CreateSemaphoreA(nullptr, kBatchCount, kBatchCount, nullptr);
  full_ = CreateSemaphoreA(nullptr, 0, kBatchCount, nullptr);
  if (free_ != nullptr && full_ != nullptr) thread_ = CreateThread(nullptr, 0, CountingThread, this, 0, nullptr);
  if (thread_ == nullptr) {
    End();
    batches_.reset();  // counted as taken
    return;
  }
  // Batch 0 uses up one of the 16 permits, so at most 15 others are handed over while one is
  // filled.
  WaitForSingleObject(free_, INFINITE);
  current_ = &batches_[0];
}

CCountingThread::~CCountingThread() {
  // Still open when Finish was not called; the thread needs a last batch to end, or End would wait
  // for good.
  if (current_) HandOver(true);
  End();
}

void CCountingThread::Copy(const unsigned char* record, Entry& entry) {
  std::memcpy(entry.call, record + orivel::kCallOffset, sizeof entry.call);
  std::memcpy(entry.code, record + orivel::kCodeOffset, sizeof entry.code);
  entry.receiptMark = record[orivel::kReceiptMarkOffset];
}

void CCountingThread::HandOver(bool last) {
  // Set before the release, as the counting thread may read the batch as soon as it wakes.
  current_->last = last;
  ReleaseSemaphore(full_, 1, nullptr);
  if (last) {
    current_ = nullptr;
    return;
  }
  filling_ = (filling_ + 1) % kBatchCount;
  WaitForSingleObject(free_, INFINITE);  // at once, unless the counting is kBatchCount batches behind
  current_ = &batches_[filling_];
  current_->used = 0;
}

void CCountingThread::Finish() {
  if (!current_) {
    counter_.Flush();  // counted as taken, or finished before
    return;
  }
  // After exactly 4096 records the open batch is empty and still goes over, since its last flag is
  // what ends the thread.
  HandOver(true);
  End();
  if (failed_.load()) throw std::bad_alloc();
}

// Waits for the thread, which ends at the last batch, and lets go of it all.
void CCountingThread::End() {
  if (thread_ != nullptr) {
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  for (void** semaphore : {&free_, &full_}) {
    if (*semaphore != nullptr) CloseHandle(*semaphore);
    *semaphore = nullptr;
  }
}

DWORD WINAPI CCountingThread::CountingThread(void* self) {
  static_cast<CCountingThread*>(self)->CountBatches();
  return 0;
}

void CCountingThread::CountBatches() {
  for (int counting = 0;; counting = (counting + 1) % kBatchCount) {
    WaitForSingleObject(full_, INFINITE);
    Batch& batch = batches_[counting];
    const bool last = batch.last;
    // Out of memory, the rest is passed over, so that the walk never waits for good.
    if (!failed_.load(std::memory_order_relaxed)) {
      try {
        for (int i = 0; i < batch.used; ++i) {
          const Entry& entry = batch.entries[i];
          counter_.Count(entry.call, entry.code, entry.receiptMark);
        }
        if (last) counter_.Flush();
      } catch (...) {
        failed_.store(true);
      }
    }
    if (last) return;
    // From here the walking thread may refill the batch, so nothing of it is read after this.
    ReleaseSemaphore(free_, 1, nullptr);
  }
}

}  // namespace cw::awardwindow
