#include "unlisted/block_supply.h"

#include <windows.h>

#include <cstring>
#include <new>

namespace cw {

CBlockSupply::CBlockSupply(std::size_t blockSize) : blockSize_(blockSize) {}

CBlockSupply::~CBlockSupply() { Stop(); }

void CBlockSupply::Start() {
  wanted_ = CreateEventA(nullptr, FALSE, TRUE, nullptr);  // auto-reset, set: ready the first one
  if (wanted_ == nullptr) return;
  stopping_ = false;
  thread_ = CreateThread(nullptr, 0, ReadyThread, this, CREATE_SUSPENDED, nullptr);
  if (thread_ == nullptr) {
    CloseHandle(wanted_);
    wanted_ = nullptr;
    return;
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
  while (WaitForSingleObject(wanted_, INFINITE) == WAIT_OBJECT_0 && !stopping_) {
    // Only this thread puts a block here, and only into an empty place, so none is lost.
    if (ready_.load() != nullptr) continue;
    char* block = new (std::nothrow) char[blockSize_];
    if (block == nullptr) return;  // no memory to spare: Take makes its own
    std::memset(block, 0, blockSize_);  // every page faulted in here, not in the caller
    ready_.store(block);
  }
}

std::unique_ptr<char[]> CBlockSupply::Take(bool readyAhead) {
  std::unique_ptr<char[]> block(ready_.exchange(nullptr));
  if (!block) block.reset(new char[blockSize_]);
  if (thread_ != nullptr) {
    SetEvent(wanted_);
  } else if (readyAhead) {
    Start();
  }
  return block;
}

void CBlockSupply::Stop() {
  if (thread_ != nullptr) {
    stopping_ = true;
    SetEvent(wanted_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  if (wanted_ != nullptr) {
    CloseHandle(wanted_);
    wanted_ = nullptr;
  }
  delete[] ready_.exchange(nullptr);
}

}  // namespace cw
