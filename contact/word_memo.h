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

namespace word_hash {
// Odd multipliers with their bits well spread (the first the golden ratio's).
inline constexpr std::uint32_t kMultipliers[] = {0x9E3779B1u, 0x85EBCA77u, 0xC2B2AE3Du, 0x27D4EB2Fu,
                                                 0x165667B1u, 0xD3A2646Du, 0xFD7046C5u, 0xB55A4F09u};
inline constexpr std::size_t kMultiplierCount = sizeof kMultipliers / sizeof kMultipliers[0];
inline constexpr int kFoldShift = 15;
inline constexpr std::uint32_t kFinalMultiplier = 0x2C1B3C6Du;
}  // namespace word_hash

// A hash of some words: each by a multiplier of its own, summed, so that the
// products need not wait for each other as a chain of multiplications would;
// then folded. Its high bits vary most.
template <std::size_t Words>
std::uint32_t HashOfWords(const std::uint32_t (&words)[Words]) {
  using namespace word_hash;
  std::uint32_t hash = 0;
  for (std::size_t i = 0; i < Words; ++i) hash += words[i] * kMultipliers[i % kMultiplierCount];
  hash ^= hash >> kFoldShift;
  return hash * kFinalMultiplier;
}

// A text's result remembered by its bytes as Words words (the text packed into
// its words, zeros after it, or the field's bytes as they stand) in a table of
// 2^Bits places, in pairs. A key falls on one pair and is looked for in both
// places; a new one takes the first, and what it held moves to the second.
// Two texts a log repeats that fall on the same pair so keep both places, and
// neither is worked out again each time the other came between (with one
// place each, "28 SSB" and "3.5 SSB" of a log would cost a reading of the
// frequency at every other contact on those bands).
template <typename Value, std::size_t Words, unsigned Bits>
class CWordMemo {
  static_assert(Bits >= 2 && Bits <= 32, "pairs of places, picked by the hash's high bits");

 public:
  // A text's words, as FieldCellWords reads it.
  struct Key {
    std::uint32_t words[Words];
  };

  template <typename Work>
  Value Get(const Key& key, Work&& work) {
    Slot* const pair = &slots_[(HashOfWords(key.words) >> (32 - (Bits - 1))) * kPlacesPerPair];
    if (pair[0].taken && SameWords(pair[0].key.words, key.words)) return pair[0].value;
    if (pair[1].taken && SameWords(pair[1].key.words, key.words)) return pair[1].value;
    pair[1] = pair[0];
    pair[0] = Slot{key, work(), true};
    return pair[0].value;
  }
  std::size_t BytesHeld() const { return slots_.capacity() * sizeof(Slot); }

 private:
  static constexpr std::size_t kPlacesPerPair = 2;
  struct Slot {
    Key key{};
    Value value{};
    bool taken = false;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(std::size_t{1} << Bits);
};


}  // namespace cw
