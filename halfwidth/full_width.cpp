/*
 * Folds double-byte Shift-JIS characters to ASCII by their offset within a run of trail bytes.
 * WithHalfWidthDigits walks the text character by character: IsLeadByte tells where a pair starts,
 * HalfWidthOf what it folds to, and only digit results replace the pair. No state is kept between
 * calls.
 */
#include "halfwidth/full_width.h"

namespace cw {
namespace {

// Where the full-width forms sit in Shift-JIS: one lead byte, trail bytes in ASCII order.
constexpr unsigned char kFullWidthLead = 0x82;
constexpr unsigned char kFullWidthZero = 0x4F;
constexpr unsigned char kFullWidthCapitalA = 0x60;
constexpr unsigned char kFullWidthSmallA = 0x81;
constexpr int kDigits = 10;
constexpr int kLetters = 26;
// "／" stands among the punctuation marks.
constexpr unsigned char kSlashLead = 0x81;
constexpr unsigned char kSlashTrail = 0x5E;

bool InRun(unsigned char byte, unsigned char first, int count) { return byte >= first && byte < first + count; }

}  // namespace

bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

char HalfWidthOf(unsigned char lead, unsigned char trail) {
  if (lead == kSlashLead && trail == kSlashTrail) return '/';
  if (lead != kFullWidthLead) return '\0';
  // Trail 0x52 lies 3 past 0x4F, so the pair 82 52 gives '3'.
  if (InRun(trail, kFullWidthZero, kDigits)) return static_cast<char>('0' + (trail - kFullWidthZero));
  if (InRun(trail, kFullWidthCapitalA, kLetters)) return static_cast<char>('A' + (trail - kFullWidthCapitalA));
  if (InRun(trail, kFullWidthSmallA, kLetters)) return static_cast<char>('a' + (trail - kFullWidthSmallA));
  return '\0';
}

std::string WithHalfWidthDigits(const std::string& text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    // A lead byte at the very end has no trail to read, so it is copied alone.
    if (!IsLeadByte(byte) || i + 1 == text.size()) {
      folded += text[i];
      continue;
    }
    const char half = HalfWidthOf(byte, static_cast<unsigned char>(text[i + 1]));
    if (half >= '0' && half <= '9') {
      folded += half;
    } else {
      folded.append(text, i, 2);
    }
    // Steps over the trail byte, which may itself look like a lead byte or an ASCII character.
    ++i;
  }
  return folded;
}

}  // namespace cw
