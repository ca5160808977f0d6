#pragma once
// The text Ctrl+C puts on the clipboard: the list as tab-separated lines for
// a spreadsheet or a label printer.
#include <array>
#include <string>
#include <vector>

#include "qsllist/row_text.h"

namespace cw {

// The texts of the list are Shift-JIS.
inline constexpr unsigned kShiftJisCodePage = 932;

using RowCells = std::array<std::string, kColumnCount>;

// A cell as copied: as shown, but without the spaces that right-align the
// No, Freq and Code columns, so that a spreadsheet reads them as numbers.
std::string CopiedCell(int column, const std::string& shown);

// A header line of the twelve column titles, then one line per row, cells
// separated by tabs, every line ending in CR LF.
std::string TabSeparatedText(const std::vector<RowCells>& rows);

// Lines of cells separated by tabs, every line ending in CR LF, the cells as given.
std::string TabSeparatedLines(const std::vector<std::vector<std::string>>& lines);

// Shift-JIS text as UTF-16.
std::wstring ShiftJisToUtf16(const std::string& text);

}  // namespace cw
