#pragma once
// What the main list's rows give the award window: each row's keys and the
// rows whose card would confirm something no received card confirms yet
// (the ticked rows' part is newawards/'s, as the find box's).
#include <array>
#include <string>
#include <vector>

#include "awards/award_keys.h"
#include "awards/award_tally.h"
#include "awards/country_file.h"
#include "framework/list_view.h"
#include "qsllist/row_text.h"

namespace cw::awardwindow {

// The columns of "新しく確認できる交信": the main list's No, Call, Date,
// Freq and Mode, then what the card would newly confirm.
inline constexpr int kNewColumnCount = 6;
inline constexpr int kNewTextColumn = kNewColumnCount - 1;
inline constexpr int kRowColumns[kNewTextColumn] = {kColNo, kColCall, kColDate, kColFreq, kColMode};

// Each row's keys, by its Call and Code cells, indexed by the row.
std::vector<awards::AwardKeys> KeysOfRows(const CListView& list, const awards::CCountryFile& countries);

// Each row's cells in the new list's first columns, as copied, indexed by the
// row: read while the log is walked, so that the rows show at once after.
using RowCells = std::array<std::string, kNewTextColumn>;
std::vector<RowCells> CellsOfRows(const CListView& list);

struct NewContact {
  int row;  // in the main list
  std::array<std::string, kNewColumnCount> cells;
};

// Every unticked row whose card would confirm something new, in list order.
std::vector<NewContact> NewContacts(const std::vector<bool>& ticks, const std::vector<awards::AwardKeys>& rowKeys,
                                    const std::vector<RowCells>& rowCells, const awards::CAwardTally& received,
                                    const awards::CCountryFile& countries);

// The header, then the rows, as tab-separated lines.
std::string NewContactsTsv(const std::vector<NewContact>& contacts);

}  // namespace cw::awardwindow
