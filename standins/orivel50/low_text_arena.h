#pragma once
// Writable texts that a record's 32-bit address fields point at. The block
// lies below 4 GB, so a 32-bit field holds the whole address even when the
// library is built as a 64-bit test bed.
#include <cstddef>

namespace orivel_standin {

class LowTextArena {
 public:
  LowTextArena() = default;
  ~LowTextArena();
  LowTextArena(const LowTextArena&) = delete;
  LowTextArena& operator=(const LowTextArena&) = delete;

  // Starts a new set of texts with room for `bytes` (NULs included); texts
  // handed out before are overwritten. False when no low memory is left.
  bool Reset(std::size_t bytes);
  // Copies `length` bytes and a NUL into the block; room must have been
  // made by Reset.
  char* Put(const char* text, std::size_t length);

 private:
  void Release();

  char* base_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
};

}  // namespace orivel_standin
