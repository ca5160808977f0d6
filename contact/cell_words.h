#pragma once
// Short cell texts read a 32-bit word at a time: where a text ends (its first
// NUL or space, as CellTextLength cuts it), and its bytes in words with NULs
// after them. The walks over every record of a log read a call, a Freq and a
// Mode of each; read a byte at a time, each text's end is a branch the
// processor guesses wrong whenever the length changes from one record to the
// next. Here the end is found within a word at once, with a branch only on
// the word it lies in.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "contact/record_contact.h"

namespace cw {
namespace cell_words {

inline constexpr std::size_t kWordBytes = sizeof(std::uint32_t);
inline constexpr unsigned kBitsPerByte = 8;

// The high bit set in each byte of word that is a NUL or a space. Bytes above
// the first one so flagged may be flagged too: only the lowest is exact, and
// only the lowest is used.
inline std::uint32_t EndBytes(std::uint32_t word) {
  constexpr std::uint32_t kOnes = 0x01010101u, kHighs = 0x80808080u, kSpaces = 0x20202020u;
  const std::uint32_t spaced = word ^ kSpaces;
  return ((word - kOnes) & ~word & kHighs) | ((spaced - kOnes) & ~spaced & kHighs);
}

// A mask of the bytes before the lowest one ends flags; all four when none is.
inline std::uint32_t BeforeEnd(std::uint32_t ends) { return ((ends & (0u - ends)) >> (kBitsPerByte - 1)) - 1u; }

// Where the lowest byte that ends flags lies (ends not 0).
inline std::size_t FirstEnd(std::uint32_t ends) {
  const std::uint32_t lowest = ends & (0u - ends);
  return static_cast<std::size_t>(lowest > 0x80u) + static_cast<std::size_t>(lowest > 0x8000u) +
         static_cast<std::size_t>(lowest > 0x800000u);
}

// Four bytes in memory order, as the processor loads them (little-endian).
inline std::uint32_t LoadWord(const char* at) {
  std::uint32_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// count bytes (fewer than four) as a word, NULs above them.
inline std::uint32_t LoadPart(const char* at, std::size_t count) {
  std::uint32_t word = 0;
  for (std::size_t i = 0; i < count; ++i) {
    word |= static_cast<std::uint32_t>(static_cast<unsigned char>(at[i])) << (kBitsPerByte * i);
  }
  return word;
}

inline bool EndsText(char c) { return c == '\0' || c == ' '; }

}  // namespace cell_words

// Whether two fields of kCount bytes hold the same bytes.
template <std::size_t kCount>
inline bool SameFieldBytes(const char* a, const char* b) {
  using namespace cell_words;
  std::size_t i = 0;
  for (; i + kWordBytes <= kCount; i += kWordBytes) {
    if (LoadWord(a + i) != LoadWord(b + i)) return false;
  }
  for (; i < kCount; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// CellTextLength(field, kRoom), for a field of a fixed room.
template <std::size_t kRoom>
inline std::size_t FieldCellLength(const char* field) {
  using namespace cell_words;
  constexpr std::size_t kLimit = kRoom < kCellTextMax ? kRoom : kCellTextMax;
  constexpr std::size_t kWholeWords = kLimit / kWordBytes;
  for (std::size_t i = 0; i < kWholeWords; ++i) {
    const std::uint32_t ends = EndBytes(LoadWord(field + i * kWordBytes));
    if (ends != 0) return i * kWordBytes + FirstEnd(ends);
  }
  std::size_t length = kWholeWords * kWordBytes;
  while (length < kLimit && !EndsText(field[length])) ++length;
  return length;
}

// The cell text of a field of room bytes in words, NULs after it; its
// length, or more than the words' bytes when it does not fit them. Reads no
// byte beyond the room.
template <std::size_t kWords>
std::size_t FieldCellWords(const char* field, std::size_t room, std::uint32_t (&words)[kWords]) {
  using namespace cell_words;
  const std::size_t limit = CellLimit(room);
  for (std::size_t i = 0; i < kWords; ++i) {
    const std::size_t at = i * kWordBytes;
    // Bytes beyond the limit read as NULs: the text ends there.
    const std::uint32_t word = at + kWordBytes <= limit ? LoadWord(field + at)
                               : at < limit            ? LoadPart(field + at, limit - at)
                                                       : 0u;
    const std::uint32_t ends = EndBytes(word);
    if (ends != 0) {
      words[i] = word & BeforeEnd(ends);
      for (std::size_t rest = i + 1; rest < kWords; ++rest) words[rest] = 0;
      return at + FirstEnd(ends);
    }
    words[i] = word;
  }
  constexpr std::size_t kWordsRoom = kWords * kWordBytes;
  return limit > kWordsRoom && !EndsText(field[kWordsRoom]) ? kWordsRoom + 1 : kWordsRoom;
}

// TextCellWords near a page's end: no byte past the NUL is touched.
template <std::size_t kWords>
std::size_t TextCellWordsByBytes(const char* text, std::uint32_t (&words)[kWords]) {
  constexpr std::size_t kWordsRoom = kWords * cell_words::kWordBytes;
  std::size_t length = 0;
  while (length <= kWordsRoom && text[length] != '\0') ++length;
  return FieldCellWords(text, length + 1, words);  // its NUL, or the byte that does not fit
}

// The same for a text that ends at its NUL (the library's Freq and Mode).
template <std::size_t kWords>
inline std::size_t TextCellWords(const char* text, std::uint32_t (&words)[kWords]) {
  using namespace cell_words;
  constexpr std::size_t kPage = 4096;  // the smallest page of any Windows
  constexpr std::size_t kWordsRoom = kWords * kWordBytes;
  // Within one page the words may be read whole: the bytes past the NUL are
  // masked off, and the page that holds the text's first byte holds them.
  const std::size_t inPage = kPage - (reinterpret_cast<std::uintptr_t>(text) & (kPage - 1));
  if (inPage <= kWordsRoom) return TextCellWordsByBytes(text, words);
  // FieldCellWords's loop without its bounds of the room: written out, it
  // costs the search's keep some 3 ns a record less.
  for (std::size_t i = 0; i < kWords; ++i) {
    const std::uint32_t word = LoadWord(text + i * kWordBytes);
    const std::uint32_t ends = EndBytes(word);
    if (ends != 0) {
      words[i] = word & BeforeEnd(ends);
      for (std::size_t rest = i + 1; rest < kWords; ++rest) words[rest] = 0;
      return i * kWordBytes + FirstEnd(ends);
    }
    words[i] = word;
  }
  return EndsText(text[kWordsRoom]) ? kWordsRoom : kWordsRoom + 1;
}

}  // namespace cw
