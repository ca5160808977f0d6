#pragma once
// Reading the numbers operators type and settings files hold, the C way:
// leading white space, an optional sign, then decimal digits up to the first
// other byte; text without digits gives 0.
#include <cstddef>

namespace cw {

// A decimal number at the very start of a text (no white space before it):
// an optional sign, then digits up to the first other byte.
struct DecimalScan {
  // Signed; 0 without digits. Beyond the 32-bit range it saturates far
  // outside it instead of wrapping.
  long long value;
  bool sign;           // a '+' or '-' came first
  std::size_t digits;  // how many digits followed it; 0: no number
  const char* end;     // the first byte not read
};
DecimalScan ScanDecimal(const char* text);

// Values beyond the 32-bit range saturate far outside it instead of wrapping.
long long ParseLeadingNumber(const char* text);

// The same, clamped to the int range; null gives 0.
int ParseLeadingInt(const char* text);

}  // namespace cw
