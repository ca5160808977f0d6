#include "callfold/call_fold.h"

#include <algorithm>
#include <cstring>

#include "halfwidth/full_width.h"

namespace cw {
namespace {

unsigned char FoldCase(unsigned char byte) { return byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte; }

// One character of a call as the match compares it, and its length in bytes:
// letters in upper case, the full-width forms as their half-width letters,
// digits and "/", any other double-byte character as both of its bytes.
struct FoldedChar {
  unsigned code;
  int length;
};
FoldedChar FoldAscii(const unsigned char* p) {
  if (!IsLeadByte(*p) || p[1] == '\0') return {FoldCase(*p), 1};
  const char half = HalfWidthOf(p[0], p[1]);
  if (half != '\0') return {FoldCase(static_cast<unsigned char>(half)), 2};
  constexpr int kByteBits = 8;
  return {static_cast<unsigned>(p[0]) << kByteBits | p[1], 2};
}

}  // namespace

bool CallStartsWith(const char* call, const char* typed) {
  const unsigned char* c = reinterpret_cast<const unsigned char*>(call);
  const unsigned char* t = reinterpret_cast<const unsigned char*>(typed);
  while (*t != '\0') {
    // A lone lead byte typed so far matches itself.
    if (IsLeadByte(*t) && t[1] == '\0') return *c == *t;
    const FoldedChar typedChar = FoldAscii(t);
    const FoldedChar callChar = FoldAscii(c);
    if (callChar.code != typedChar.code) return false;
    c += callChar.length;
    t += typedChar.length;
  }
  return true;
}

void FoldCall(const char* call, char* folded) {
  const unsigned char* c = reinterpret_cast<const unsigned char*>(call);
  unsigned char* f = reinterpret_cast<unsigned char*>(folded);
  // Each character as CallStartsWith compares it: a full-width form becomes its
  // one half-width byte, any other double-byte character stays both its bytes.
  while (*c != '\0') {
    const FoldedChar ch = FoldAscii(c);
    if (ch.length == 2 && ch.code > 0xFF) {
      *f++ = c[0];
      *f++ = c[1];
    } else {
      *f++ = static_cast<unsigned char>(ch.code);
    }
    c += ch.length;
  }
  *f = '\0';
}

namespace {

// Whether the part after a "/" is a portable or area suffix: all ASCII
// letters, or all digits, or nothing. A double-byte character is neither.
bool IsSuffix(const char* part, const char* end) {
  const auto isLetter = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  return std::all_of(part, end, isLetter) || std::all_of(part, end, isDigit);
}

}  // namespace

void FoldStationCall(const char* call, char* folded) {
  FoldCall(call, folded);
  // Folded, a space or "/" is that byte alone: neither is ever the second
  // byte of a double-byte character.
  const char* space = std::strchr(folded, ' ');
  std::size_t end = space != nullptr ? static_cast<std::size_t>(space - folded) : std::strlen(folded);
  for (;;) {
    std::size_t part = end;
    while (part > 0 && folded[part - 1] != '/') --part;
    // No "/" left, or only one that leads the call: nothing more to take off.
    if (part <= 1 || !IsSuffix(folded + part, folded + end)) break;
    end = part - 1;
  }
  folded[end] = '\0';
}

}  // namespace cw
