#pragma once
// Reading the numbers operators type and settings files hold, the C way:
// leading white space, an optional sign, then decimal digits up to the first
// other byte; text without digits gives 0.

namespace cw {

// Values beyond the 32-bit range saturate far outside it instead of wrapping.
long long ParseLeadingNumber(const char* text);

// The same, clamped to the int range; null gives 0.
int ParseLeadingInt(const char* text);

}  // namespace cw
