#pragma once
// A kept contact's Code field in four bytes: what the awards read of it (a
// number of a few digits, perhaps with one letter after it) packed so that it
// gives back the same text, and every other text as none. A million kept
// contacts hold their codes in 4 MB this way, with nothing allocated per code.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "contact/record_contact.h"
#include "contact/word_memo.h"

namespace cw {

using PackedCode = std::uint32_t;
// An empty Code field, or one that names no number the awards count.
inline constexpr PackedCode kNoCode = 0;
// The longest code kept: digits, and the letter after them.
inline constexpr std::size_t kMostCodeDigits = 6;
inline constexpr std::size_t kCodeTextSize = kMostCodeDigits + 2;  // the letter and a NUL

// The field's cell text (cut as the list cuts it, within room) packed when
// it is 1 to kMostCodeDigits ASCII digits, perhaps followed by one ASCII
// letter; else kNoCode. Inline and in one pass over the field: the search
// packs the code of every record it keeps.
inline PackedCode PackCode(const char* field, std::size_t room);
// The text a code was packed from ("" for kNoCode), into text.
void UnpackCode(PackedCode code, char (&text)[kCodeTextSize]);

namespace code_packing {
// The digits' value in the low bits, their count above it (leading zeros
// count), the letter's byte above that; a count of 0 is no code.
inline constexpr int kCountShift = 20;  // 999999 < 2^20
inline constexpr int kLetterShift = 23;
inline constexpr PackedCode kDecimalBase = 10;
// Where a cell text ends: its NUL or its first space.
inline bool EndsText(char c) { return c == '\0' || c == ' '; }
inline bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace code_packing

inline PackedCode PackCode(const char* field, std::size_t room) {
  using namespace code_packing;
  PackedCode value = 0;
  std::size_t digits = 0;
  while (digits < room && digits < kMostCodeDigits && field[digits] >= '0' && field[digits] <= '9') {
    value = value * kDecimalBase + static_cast<PackedCode>(field[digits] - '0');
    ++digits;
  }
  if (digits == 0) return kNoCode;
  PackedCode letter = 0;
  std::size_t end = digits;
  if (end < room && IsAsciiLetter(field[end])) letter = static_cast<unsigned char>(field[end++]);
  // The text must end here (or the field does): anything more is no code.
  if (end < room && !EndsText(field[end])) return kNoCode;
  return value | static_cast<PackedCode>(digits) << kCountShift | letter << kLetterShift;
}

// A record's Code field packed, remembered by the field's bytes: a log names
// a few thousand codes, the walks read one from every record. The first
// kCodeKeyBytes bytes of a field decide what it packs to (at most
// kMostCodeDigits digits and a letter, then its end), so they are the key as
// the field holds them, whatever follows the text's end.
class CCodeMemo {
 public:
  static constexpr std::size_t kCodeKeyBytes = kMostCodeDigits + 2;

  // The packed code of a Code field of a record (kCodePlace.room bytes).
  PackedCode Of(const char* codeField) {
    Memo::Key key;
    std::memcpy(key.words, codeField, sizeof key.words);  // a fixed size: copied in place
    return memo_.Get(key, [codeField] { return PackCode(codeField, kCodePlace.room); });
  }
  std::size_t BytesHeld() const { return memo_.BytesHeld(); }

 private:
  static constexpr std::size_t kKeyWords = kCodeKeyBytes / sizeof(std::uint32_t);
  static constexpr unsigned kMemoBits = 13;
  using Memo = CWordMemo<PackedCode, kKeyWords, kMemoBits>;
  static_assert(kKeyWords * sizeof(std::uint32_t) == kCodeKeyBytes && kCodePlace.room >= kCodeKeyBytes,
                "the key is the field's first bytes");
  Memo memo_;
};

}  // namespace cw
