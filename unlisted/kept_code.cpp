/*
 * Unpacks a code into text by reversing PackCode's layout of value, digit count and letter.
 */
#include "unlisted/kept_code.h"

namespace cw {

void UnpackCode(PackedCode code, char (&text)[kCodeTextSize]) {
  using namespace code_packing;
  constexpr PackedCode kValueMask = (1u << kCountShift) - 1;
  constexpr PackedCode kCountMask = (1u << (kLetterShift - kCountShift)) - 1;
  constexpr PackedCode kLetterMask = 0xFF;
  const std::size_t digits = code >> kCountShift & kCountMask;
  PackedCode value = code & kValueMask;
  // Filled from the right by the stored count, so leading zeros return: value 7 with count 3 gives
  // 007.
  for (std::size_t i = digits; i > 0; --i) {
    text[i - 1] = static_cast<char>('0' + value % kDecimalBase);
    value /= kDecimalBase;
  }
  std::size_t end = digits;
  const char letter = static_cast<char>(code >> kLetterShift & kLetterMask);
  if (letter != '\0') text[end++] = letter;
  text[end] = '\0';
}

}  // namespace cw
