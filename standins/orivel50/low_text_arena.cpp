#include "low_text_arena.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace orivel_standin {
namespace {

// Virtual memory is reserved in these steps on every Windows version.
constexpr std::uintptr_t kAllocationGranularity = 0x10000;
// A fresh block is never smaller: most records need a few dozen bytes.
constexpr std::size_t kMinimumBlock = 0x10000;

std::uintptr_t AlignUp(std::uintptr_t value, std::uintptr_t step) {
  return (value + step - 1) / step * step;
}

#if defined(_WIN64)
// Search from here upward: the low region is crowded with the program image
// and early heaps, and the search is shorter above them.
constexpr std::uintptr_t kLowSearchStart = 0x10000000;
// The last byte of the block must stay below 4 GB.
constexpr std::uintptr_t kLowLimit = 0xFFFF0000;

void* AllocateLow(std::size_t size) {
  std::uintptr_t at = kLowSearchStart;
  while (at < kLowLimit && kLowLimit - at >= size) {
    MEMORY_BASIC_INFORMATION info;
    if (VirtualQuery(reinterpret_cast<void*>(at), &info, sizeof info) == 0) return nullptr;
    const std::uintptr_t regionEnd = reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize;
    if (info.State == MEM_FREE && regionEnd - at >= size) {
      void* block = VirtualAlloc(reinterpret_cast<void*>(at), size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
      if (block != nullptr) return block;
      // Taken meanwhile or refused: try the next step.
      at += kAllocationGranularity;
    } else {
      at = AlignUp(regionEnd, kAllocationGranularity);
    }
  }
  return nullptr;
}
#else
// A 32-bit process has nothing above 4 GB.
void* AllocateLow(std::size_t size) {
  return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}
#endif

}  // namespace

LowTextArena::~LowTextArena() { Release(); }

void LowTextArena::Release() {
  if (base_ != nullptr) VirtualFree(base_, 0, MEM_RELEASE);
  base_ = nullptr;
  capacity_ = 0;
  used_ = 0;
}

bool LowTextArena::Reset(std::size_t bytes) {
  used_ = 0;
  if (bytes <= capacity_) return true;
  Release();
  const std::size_t size = AlignUp(bytes < kMinimumBlock ? kMinimumBlock : bytes, kAllocationGranularity);
  base_ = static_cast<char*>(AllocateLow(size));
  if (base_ == nullptr) return false;
  capacity_ = size;
  return true;
}

char* LowTextArena::Put(const char* text, std::size_t length) {
  if (base_ == nullptr || capacity_ - used_ < length + 1) return nullptr;
  char* at = base_ + used_;
  std::memcpy(at, text, length);
  at[length] = '\0';
  used_ += length + 1;
  return at;
}

}  // namespace orivel_standin
