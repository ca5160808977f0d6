/*
 * Turns the main list into the award window's table of new contacts. Two readers walk the list row
 * by row, one for award keys and one for the cells to show, and both keep the row number as the
 * index. The filter joins these two vectors with the ticks and the tally of received cards, and
 * its result can be written out as text. Nothing here changes the list or the tally.
 */
#include "awardwindow/award_rows.h"

#include <algorithm>

#include "listkeys/copy_text.h"
#include "res/messages.h"

namespace cw::awardwindow {

std::vector<awards::AwardKeys> KeysOfRows(const CListView& list, const awards::CCountryFile& countries) {
  const int rows = list.GetItemCount();
  std::vector<awards::AwardKeys> keys;
  keys.reserve(static_cast<std::size_t>(rows));
  char call[CListView::kMaxCellText];
  char code[CListView::kMaxCellText];
  for (int row = 0; row < rows; ++row) {
    list.GetItemText(row, kColCall, call, sizeof call);
    list.GetItemText(row, kColCode, code, sizeof code);
    // Each row gets an entry, whatever its cells hold, so that index and row stay the same number.
    keys.push_back(awards::KeysOf(countries, call, code));
  }
  return keys;
}

std::vector<RowCells> CellsOfRows(const CListView& list) {
  const int rows = list.GetItemCount();
  std::vector<RowCells> cells(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kNewTextColumn; ++column) {
      const int source = kRowColumns[column];
      cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
          CopiedCell(source, list.GetItemText(row, source));
    }
  }
  return cells;
}

std::vector<NewContact> NewContacts(const std::vector<bool>& ticks, const std::vector<awards::AwardKeys>& rowKeys,
                                    const std::vector<RowCells>& rowCells, const awards::CAwardTally& received,
                                    const awards::CCountryFile& countries) {
  std::vector<NewContact> contacts;
  // Stops at the shortest of the three, so ticks not yet read give no contacts rather than a read
  // past the end.
  for (std::size_t row = 0; row < rowKeys.size() && row < rowCells.size() && row < ticks.size(); ++row) {
    const int index = static_cast<int>(row);
    if (ticks[row]) continue;
    // The tally stays as it is, so two unticked rows giving the same new thing are both listed.
    std::string gives = received.NewText(rowKeys[row], countries);
    if (gives.empty()) continue;
    NewContact contact;
    contact.row = index;
    std::copy(rowCells[row].begin(), rowCells[row].end(), contact.cells.begin());
    contact.cells[kNewTextColumn] = std::move(gives);
    contacts.push_back(std::move(contact));
  }
  return contacts;
}

std::string NewContactsTsv(const std::vector<NewContact>& contacts) {
  std::vector<std::vector<std::string>> lines;
  lines.reserve(contacts.size() + 1);
  std::vector<std::string> header;
  // With no contacts the header still goes out, alone.
  for (int column = 0; column < kNewTextColumn; ++column) header.emplace_back(kColumnHeaders[kRowColumns[column]]);
  header.emplace_back(msg::kAwardNewColumn);
  lines.push_back(std::move(header));
  for (const NewContact& contact : contacts) lines.emplace_back(contact.cells.begin(), contact.cells.end());
  return TabSeparatedLines(lines);
}

}  // namespace cw::awardwindow
