#include "unlisted/block_supply.h"

#include <windows.h>

#include <new>

#include "framework/helper_thread.h"

namespace cw {
namespace {

// The thread touches one byte per page and calls nothing deep: a small stack.
constexpr SIZE_T kReadyThreadStack = 64 * 1024;

std::size_t PageSize() {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  return system.dwPageSize;
}

}  // namespace

CBlockSupply::CBlockSupply(std::size_t blockSize) : blockSize_(blockSize) {}

CBlockSupply::~CBlockSupply() {
  StopReadying();
  JoinThread();
  delete[] ready_.exchange(nullptr);
}

void CBlockSupply::ReadyAhead() {
  if (thread_ != nullptr && !stopping_) return;  // already readying
  JoinThread();  // one asked to end before: it ends after a block at most
  wanted_ = CreateEventA(nullptr, FALSE, TRUE, nullptr);  // auto-reset, set: ready one now
  if (wanted_ == nullptr) return;
  stopping_ = false;
  thread_ = CreateThread(nullptr, kReadyThreadStack, ReadyThread, this,
                         CREATE_SUSPENDED | STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread_ == nullptr) {
    CloseHandle(wanted_);
    wanted_ = nullptr;
    return;  // Take makes every block itself, as without readying
  }
  // Below normal: on a single processor the caller does not wait for it.
  SetThreadPriority(thread_, THREAD_PRIORITY_BELOW_NORMAL);
  ResumeThread(thread_);
}

DWORD WINAPI CBlockSupply::ReadyThread(void* supply) {
  static_cast<CBlockSupply*>(supply)->ReadyBlocks();
  return 0;
}

void CBlockSupply::ReadyBlocks() {
  const std::size_t page = PageSize();
  while (WaitForSingleObject(wanted_, INFINITE) == WAIT_OBJECT_0 && !stopping_) {
    // Only this thread puts a block here, and only into an empty place, so none is lost.
    if (ready_.load() != nullptr) continue;
    char* block = new (std::nothrow) char[blockSize_];
    if (block == nullptr) return;  // no memory to spare: Take makes its own
    // A write faults each page in here, not in the caller; one byte a page does it.
    for (std::size_t at = 0; at < blockSize_; at += page) block[at] = 0;
    ready_.store(block);
  }
}

std::unique_ptr<char[]> CBlockSupply::Take() {
  std::unique_ptr<char[]> block(ready_.exchange(nullptr));
  if (!block) block.reset(new char[blockSize_]);
  return block;
}

void CBlockSupply::ReadyNext() {
  if (thread_ != nullptr && !stopping_) SetEvent(wanted_);
}

void CBlockSupply::StopReadying() {
  if (thread_ == nullptr || stopping_) return;
  stopping_ = true;
  SetEvent(wanted_);
}

void CBlockSupply::JoinThread() {
  if (thread_ != nullptr) {
    WaitForHelperThread(thread_);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  if (wanted_ != nullptr) {
    CloseHandle(wanted_);
    wanted_ = nullptr;
  }
}

std::size_t CBlockSupply::ReadiedBytes() const { return ready_.load() != nullptr ? blockSize_ : 0; }

}  // namespace cw
