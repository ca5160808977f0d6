/*
 * Puts two tallies into words: one of the received cards alone, one with the ticked rows added.
 * The summary prints the first and shows the difference as a gain. A prefecture's state is picked
 * by asking both in a fixed order, and that state then chooses the words in a tile's name.
 */
#include "awardwindow/award_view.h"

#include <cstdio>

#include "awards/award_keys.h"
#include "res/messages.h"

namespace cw::awardwindow {
namespace {

using awards::Award;

// Room for one summary line or tile name.
constexpr std::size_t kLineRoom = 128;

struct SummaryPattern {
  Award award;
  const char* pattern;
};

// SummaryOf puts entry i in line i, so the order here is the order shown.
constexpr SummaryPattern kPatterns[kSummaryLineCount] = {
    {Award::kDxcc, msg::kAwardDxccPattern},
    {Award::kWaja, msg::kAwardWajaPattern},
    {Award::kJcc, msg::kAwardJccPattern},
    {Award::kJcg, msg::kAwardJcgPattern},
};

// Text beyond 127 bytes is cut off, the NUL kept.
std::string Line(const char* pattern, int a, int b) {
  char text[kLineRoom];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

}  // namespace

SummaryLines SummaryOf(const awards::CAwardTally& received, const awards::CAwardTally& withTicked) {
  SummaryLines lines;
  for (int i = 0; i < kSummaryLineCount; ++i) {
    const Award award = kPatterns[i].award;
    std::string line = Line(kPatterns[i].pattern, received.Confirmed(award), received.Worked(award));
    const int gain = withTicked.Confirmed(award) - received.Confirmed(award);
    // With 40 confirmed by received cards and 43 with the ticked ones, gain is 3. The 0 only fills
    // Line's second argument, which a pattern with one number ignores.
    if (gain > 0) line += Line(msg::kAwardTickedGainPattern, gain, 0);
    lines[static_cast<std::size_t>(i)] = line;
  }
  return lines;
}

// The received cards are asked first: withTicked holds them too and would call their prefectures
// ticked.
TileState StateOf(const awards::CAwardTally& received, const awards::CAwardTally& withTicked, int prefecture) {
  if (received.IsConfirmed(Award::kWaja, prefecture)) return TileState::kConfirmed;
  if (withTicked.IsConfirmed(Award::kWaja, prefecture)) return TileState::kTicked;
  if (received.IsWorked(Award::kWaja, prefecture)) return TileState::kWorked;
  return TileState::kNotWorked;
}

const char* StateText(TileState state) {
  switch (state) {
    case TileState::kConfirmed:
      return msg::kAwardStateConfirmed;
    case TileState::kTicked:
      return msg::kAwardStateTicked;
    case TileState::kWorked:
      return msg::kAwardStateWorked;
    case TileState::kNotWorked:
      break;
  }
  return msg::kAwardStateNotWorked;
}

std::string TileName(int prefecture, TileState state) {
  char text[kLineRoom];
  std::snprintf(text, sizeof text, msg::kAwardTileNamePattern, awards::PrefectureName(prefecture), StateText(state));
  return text;
}

}  // namespace cw::awardwindow
