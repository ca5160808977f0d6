#include "callfold/call_fold.h"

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

}  // namespace cw
