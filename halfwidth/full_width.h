#pragma once
// Full-width ASCII that reaches a box anyway (pasted, or typed before the IME
// was kept out): the Shift-JIS double-byte forms of letters, digits and "/",
// read as their half-width bytes where the box means ASCII.
#include <string>

namespace cw {

// Shift-JIS lead bytes: the byte after one belongs to the same character.
bool IsLeadByte(unsigned char byte);

// The half-width form of the double-byte character lead, trail when it is a
// full-width letter, digit or "/"; '\0' for every other character.
char HalfWidthOf(unsigned char lead, unsigned char trail);

// text with its full-width digits as ASCII digits; every other character,
// full-width letters included, as it stands.
std::string WithHalfWidthDigits(const std::string& text);

}  // namespace cw
