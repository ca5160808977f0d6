/*
 * Checks bytes for well-formed UTF-8 and turns UTF-8 into Shift-JIS. The check decodes each
 * character from its lead byte and stops at the first bad one. The conversion goes through UTF-16,
 * calling the system twice per step: once to measure, once to fill. It does not run the check
 * itself.
 */
#include "adif/text_encoding.h"

#include <windows.h>

namespace cw::adif {
namespace {

constexpr UINT kShiftJisCodePage = 932;

// How many continuation bytes follow a lead byte, and the smallest code point
// that needs them (anything below is an overlong form); 0 for a byte that
// cannot begin a character.
struct LeadByte {
  int continuations;
  unsigned smallest;
};
LeadByte LeadOf(unsigned char byte) {
  if (byte < 0x80) return {0, 0};
  if ((byte & 0xE0) == 0xC0) return {1, 0x80};
  if ((byte & 0xF0) == 0xE0) return {2, 0x800};
  if ((byte & 0xF8) == 0xF0) return {3, 0x10000};
  // -1 marks a byte that cannot lead, such as 0x80; 0 continuations means ASCII.
  return {-1, 0};
}

constexpr unsigned kLastCodePoint = 0x10FFFF;
constexpr unsigned kSurrogateFirst = 0xD800;
constexpr unsigned kSurrogateLast = 0xDFFF;

}  // namespace

bool IsValidUtf8(const char* data, std::size_t size) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  std::size_t at = 0;
  while (at < size) {
    const LeadByte lead = LeadOf(p[at]);
    if (lead.continuations < 0) return false;
    if (lead.continuations == 0) {
      ++at;
      continue;
    }
    // The lead byte is counted in size - at, so equality already means a cut-off character.
    if (size - at <= static_cast<std::size_t>(lead.continuations)) return false;
    // The lead keeps fewer payload bits the more bytes follow: E3 81 82 gives 3, 0xC1, then
    // 0x3042.
    unsigned code = p[at] & (0x3F >> lead.continuations);
    for (int i = 1; i <= lead.continuations; ++i) {
      if ((p[at + i] & 0xC0) != 0x80) return false;
      code = code << 6 | (p[at + i] & 0x3F);
    }
    if (code < lead.smallest || code > kLastCodePoint || (code >= kSurrogateFirst && code <= kSurrogateLast)) {
      return false;
    }
    at += 1 + lead.continuations;
  }
  return true;
}

std::string Utf8ToShiftJis(const std::string& utf8) {
  if (utf8.empty()) return utf8;
  const int length = static_cast<int>(utf8.size());
  const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  // A failed conversion yields one '?' per input byte, not an empty text.
  if (wideLength <= 0) return std::string(utf8.size(), '?');
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, &wide[0], wideLength);
  const int outLength = WideCharToMultiByte(kShiftJisCodePage, 0, wide.data(), wideLength, nullptr, 0, "?", nullptr);
  if (outLength <= 0) return std::string(utf8.size(), '?');
  std::string out(static_cast<std::size_t>(outLength), '\0');
  WideCharToMultiByte(kShiftJisCodePage, 0, wide.data(), wideLength, &out[0], outLength, "?", nullptr);
  return out;
}

}  // namespace cw::adif
