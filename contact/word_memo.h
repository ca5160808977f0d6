#pragma once
// What a few short texts gave, remembered by their bytes: the walks over
// every record of a log work out a record's time, band, mode group or code
// from texts that repeat from record to record, and looking one up here costs
// less than reading it again.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cw {

// Two keys of words the same, word by word in place.
template <std::size_t Words>
bool SameWords(const std::uint32_t (&a)[Words], const std::uint32_t (&b)[Words]) {
  for (std::size_t i = 0; i < Words; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// A text's result remembered by its bytes as Words words (the text packed into
// its words, zeros after it, or the field's bytes as they stand) in a table of
// 2^Bits places, each holding the last key that fell on it.
template <typename Value, std::size_t Words, unsigned Bits>
class CWordMemo {
 public:
  // A text's words, as FieldCellWords reads it.
  struct Key {
    std::uint32_t words[Words];
  };

  template <typename Work>
  Value Get(const Key& key, Work&& work) {
    // Each word by a multiplier of its own, summed: the products need not
    // wait for each other, as a chain of multiplications would.
    std::uint32_t hash = 0;
    for (std::size_t i = 0; i < Words; ++i) hash += key.words[i] * kMultipliers[i % kMultiplierCount];
    hash ^= hash >> kFoldShift;
    hash *= kMultipliers[0];
    Slot& slot = slots_[hash >> (32 - Bits)];
    if (slot.taken && SameWords(slot.key.words, key.words)) return slot.value;
    slot = Slot{key, work(), true};
    return slot.value;
  }
  std::size_t BytesHeld() const { return slots_.capacity() * sizeof(Slot); }

 private:
  // Odd multipliers with their bits well spread (the first the golden ratio's).
  static constexpr std::uint32_t kMultipliers[] = {0x9E3779B1u, 0x85EBCA77u, 0xC2B2AE3Du, 0x27D4EB2Fu};
  static constexpr std::size_t kMultiplierCount = sizeof kMultipliers / sizeof kMultipliers[0];
  static constexpr int kFoldShift = 15;
  struct Slot {
    Key key{};
    Value value{};
    bool taken = false;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(std::size_t{1} << Bits);
};


}  // namespace cw
