#pragma once
// Fixed-size blocks whose pages are already in memory when they are handed
// out. Touching a fresh page for the first time costs the system a fault and
// a page of zeros; a search that keeps a million contacts fills some
// thousands of them. Once asked to, a thread of its own readies the next
// block while the caller fills the last one, so the faults fall on another
// processor. Without such a thread (or when it is behind), Take makes the
// block itself.
#include <atomic>
#include <cstddef>
#include <memory>

namespace cw {

class CBlockSupply {
 public:
  explicit CBlockSupply(std::size_t blockSize);
  ~CBlockSupply();
  CBlockSupply(const CBlockSupply&) = delete;
  CBlockSupply& operator=(const CBlockSupply&) = delete;

  // A new block; readyAhead: from now on a block is readied ahead of the next Take.
  std::unique_ptr<char[]> Take(bool readyAhead);
  // Ends the readying and gives back a block readied and not taken.
  void Stop();

 private:
  static unsigned long __stdcall ReadyThread(void* supply);
  void ReadyBlocks();
  void Start();

  const std::size_t blockSize_;
  std::atomic<char*> ready_{nullptr};  // a readied block, owned here until taken
  std::atomic<bool> stopping_{false};
  void* wanted_ = nullptr;  // an event: Take took the readied block (or none was ready)
  void* thread_ = nullptr;
};

}  // namespace cw
