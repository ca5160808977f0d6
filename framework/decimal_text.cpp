#include "framework/decimal_text.h"

#include <climits>

namespace cw {
namespace {

constexpr int kDecimalBase = 10;
// Anything past this many digits is far outside every 32-bit value.
constexpr long long kSaturation = LLONG_MAX / kDecimalBase - kDecimalBase;

bool IsCSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

long long ParseLeadingNumber(const char* text) {
  if (text == nullptr) return 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (IsCSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (value < kSaturation) value = value * kDecimalBase + (*p - '0');
  }
  return negative ? -value : value;
}

int ParseLeadingInt(const char* text) {
  const long long value = ParseLeadingNumber(text);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace cw
