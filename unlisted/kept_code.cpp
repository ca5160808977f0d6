#include "unlisted/kept_code.h"

#include "contact/record_contact.h"

namespace cw {
namespace {

// The digits' value in the low bits, their count above it (leading zeros
// count), the letter's byte above that; a count of 0 is no code.
constexpr int kCountShift = 20;  // 999999 < 2^20
constexpr int kLetterShift = 23;
constexpr PackedCode kValueMask = (1u << kCountShift) - 1;
constexpr PackedCode kCountMask = (1u << (kLetterShift - kCountShift)) - 1;
constexpr PackedCode kLetterMask = 0xFF;
constexpr PackedCode kDecimalBase = 10;

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

PackedCode PackCode(const char* field, std::size_t room) {
  const std::size_t length = CellTextLength(field, room);
  const auto* text = reinterpret_cast<const unsigned char*>(field);
  PackedCode value = 0;
  std::size_t digits = 0;
  while (digits < length && digits < kMostCodeDigits && IsDigit(text[digits])) {
    value = value * kDecimalBase + (text[digits] - '0');
    ++digits;
  }
  if (digits == 0) return kNoCode;
  PackedCode letter = 0;
  if (length == digits + 1 && IsAsciiLetter(text[digits])) {
    letter = text[digits];
  } else if (length != digits) {
    return kNoCode;
  }
  return value | static_cast<PackedCode>(digits) << kCountShift | letter << kLetterShift;
}

void UnpackCode(PackedCode code, char (&text)[kCodeTextSize]) {
  const std::size_t digits = code >> kCountShift & kCountMask;
  PackedCode value = code & kValueMask;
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
