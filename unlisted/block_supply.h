#pragma once
// Fixed-size blocks whose pages are already in memory when they are handed
// out. Touching a fresh page for the first time costs the system a fault and
// a page of zeros; a search that keeps a million contacts touches thousands
// of them. Once asked to, a thread of its own readies a block, and one more
// each time the caller asks for the next, while the caller fills the last
// one: the faults fall on another processor. Without that thread, or when it
// is behind, Take makes the block itself. A block readied and not taken
// waits for the next Take, in the next search too.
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

  // A new block of blockSize bytes, readied or made now; throws
  // std::bad_alloc when there is no memory for it.
  std::unique_ptr<char[]> Take();
  // A block is readied now, and one more at every ReadyNext, until StopReadying.
  void ReadyAhead();
  // Another block will be wanted: readied while the last one fills (once ReadyAhead began).
  void ReadyNext();
  // The thread ends once the block it is readying is ready; nothing waits for
  // it here, so that the caller goes on at once.
  void StopReadying();
  // Bytes held by a block readied and not yet taken.
  std::size_t ReadiedBytes() const;

 private:
  static unsigned long __stdcall ReadyThread(void* supply);
  void ReadyBlocks();
  // Waits for a thread asked to end, raised to normal priority first (a busy
  // machine might starve it for seconds), and lets go of it.
  void JoinThread();

  const std::size_t blockSize_;
  std::atomic<char*> ready_{nullptr};  // a readied block, owned here until taken
  std::atomic<bool> stopping_{false};
  void* wanted_ = nullptr;  // an event: a block was taken (or the thread is to end)
  void* thread_ = nullptr;
};

}  // namespace cw
