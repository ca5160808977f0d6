/*
 * Reads a decimal number at the start of a text: ScanDecimal takes an optional sign and digits,
 * ParseLeadingNumber first skips white space, and ParseLeadingInt clamps that result to int.
 */
#include "framework/decimal_text.h"

#include <climits>

namespace cw {
namespace {

constexpr int kDecimalBase = 10;
// Anything past this many digits is far outside every 32-bit value.
constexpr long long kSaturation = LLONG_MAX / kDecimalBase - kDecimalBase;

bool IsCSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

DecimalScan ScanDecimal(const char* text) {
  DecimalScan scan{0, false, 0, text};
  if (text == nullptr) return scan;
  const char* p = text;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    scan.sign = true;
    negative = *p++ == '-';
  }
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p, ++scan.digits) {
    // Later digits are dropped before the multiplication can overflow, but still counted and
    // passed over, so end lies behind the whole number.
    if (value < kSaturation) value = value * kDecimalBase + (*p - '0');
  }
  scan.value = negative ? -value : value;
  // A lone "-" ends here with digits 0, value 0 and end past the sign.
  scan.end = p;
  return scan;
}

long long ParseLeadingNumber(const char* text) {
  if (text == nullptr) return 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (IsCSpace(*p)) ++p;
  return ScanDecimal(reinterpret_cast<const char*>(p)).value;
}

int ParseLeadingInt(const char* text) {
  const long long value = ParseLeadingNumber(text);
  // "3000000000" gives 2147483647, not a wrapped value.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace cw
