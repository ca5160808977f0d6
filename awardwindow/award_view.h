#pragma once
// What the award window says, apart from the window: the summary lines and
// each prefecture's state, from the tally of the received cards and the same
// tally with the ticked rows' cards added as if written.
#include <array>
#include <string>

#include "awards/award_tally.h"

namespace cw::awardwindow {

enum class TileState { kConfirmed, kTicked, kWorked, kNotWorked };
inline constexpr int kTileStateCount = 4;
// The legend's order.
inline constexpr std::array<TileState, kTileStateCount> kTileStates = {TileState::kConfirmed, TileState::kTicked,
                                                                      TileState::kWorked, TileState::kNotWorked};

inline constexpr int kSummaryLineCount = 4;
using SummaryLines = std::array<std::string, kSummaryLineCount>;

// "DXCC: 確認 %d / 交信 %d", WAJA, JCC, JCG, each ended by
// "（データ更新で +%d）" where the ticked rows add to the confirmed.
SummaryLines SummaryOf(const awards::CAwardTally& received, const awards::CAwardTally& withTicked);

// A prefecture confirmed by a received card; else by a ticked row; else worked; else not.
TileState StateOf(const awards::CAwardTally& received, const awards::CAwardTally& withTicked, int prefecture);

// "確認済み" and the others.
const char* StateText(TileState state);

// What a screen reader calls the tile: "東京都: 確認済み".
std::string TileName(int prefecture, TileState state);

}  // namespace cw::awardwindow
