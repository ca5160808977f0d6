#pragma once
// A kept contact's Code field in four bytes: what the awards read of it (a
// number of a few digits, perhaps with one letter after it) packed so that it
// gives back the same text, and every other text as none. A million kept
// contacts hold their codes in 4 MB this way, with nothing allocated per code.
#include <cstddef>
#include <cstdint>

namespace cw {

using PackedCode = std::uint32_t;
// An empty Code field, or one that names no number the awards count.
inline constexpr PackedCode kNoCode = 0;
// The longest code kept: digits, and the letter after them.
inline constexpr std::size_t kMostCodeDigits = 6;
inline constexpr std::size_t kCodeTextSize = kMostCodeDigits + 2;  // the letter and a NUL

// The field's cell text (cut as the list cuts it, within room) packed when
// it is 1 to kMostCodeDigits ASCII digits, perhaps followed by one ASCII
// letter; else kNoCode.
PackedCode PackCode(const char* field, std::size_t room);
// The text a code was packed from ("" for kNoCode), into text.
void UnpackCode(PackedCode code, char (&text)[kCodeTextSize]);

}  // namespace cw
