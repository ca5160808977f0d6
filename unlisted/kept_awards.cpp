#include "unlisted/kept_awards.h"

#include "awards/award_keys.h"

namespace cw {
namespace {

// How many entries go between two looks at giveUp.
constexpr std::uint32_t kEntriesPerLook = 1u << 12;

}  // namespace

awards::CAwardTally ConfirmedByKept(const CKeptEntries& entries, const awards::CAwardMarks& marks,
                                    const awards::CCountryFile& countries, const std::atomic<bool>* giveUp) {
  awards::CAwardTally tally;
  std::uint32_t entry = 0;
  entries.ForEachEntry([&](const char* call, unsigned char reason) {
    const std::uint32_t at = entry++;
    if (at % kEntriesPerLook == 0 && giveUp != nullptr && *giveUp) return false;
    // The N mark is no mark: CAwardMarks never counts a NUL.
    static_assert(CKeptEntries::kNMarked == '\0', "an N-marked contact confirms nothing");
    if (!marks.Counts(reason)) return true;
    char code[kCodeTextSize];
    UnpackCode(entries.CodeOf(at), code);
    tally.AddConfirmed(awards::KeysOf(countries, call, code));
    return true;
  });
  return tally;
}

}  // namespace cw
