/*
 * Turns list rows into tab-separated text and Shift-JIS text into UTF-16. The two line builders
 * share AppendLine, which strips padding for list rows alone, because there a cell's index is also
 * its list column. The header line and free-form lines pass through unchanged.
 */
#include "listkeys/copy_text.h"

#include <windows.h>

#include <algorithm>

namespace cw {
namespace {

constexpr char kCellSeparator = '\t';
constexpr char kLineEnd[] = "\r\n";

bool IsRightAligned(int column) { return column == kColNo || column == kColFreq || column == kColCode; }

// One line of count cells; copied: each as CopiedCell gives the list's column.
template <typename Cells>
void AppendLine(std::string& text, const Cells& cells, std::size_t count, bool copied) {
  for (std::size_t column = 0; column < count; ++column) {
    if (column > 0) text += kCellSeparator;
    const std::string cell = cells[column];
    text += copied ? CopiedCell(static_cast<int>(column), cell) : cell;
  }
  text += kLineEnd;
}

}  // namespace

std::string CopiedCell(int column, const std::string& shown) {
  if (!IsRightAligned(column)) return shown;
  // For a blank or empty cell the search gives npos, which min turns into the size, so substr
  // returns "" instead of throwing; "  12" gives "12".
  return shown.substr(std::min(shown.find_first_not_of(' '), shown.size()));
}

std::string TabSeparatedText(const std::vector<RowCells>& rows) {
  std::string text;
  AppendLine(text, kColumnHeaders, kColumnCount, false);
  for (const RowCells& row : rows) AppendLine(text, row, kColumnCount, true);
  return text;
}

std::string TabSeparatedLines(const std::vector<std::vector<std::string>>& lines) {
  std::string text;
  for (const std::vector<std::string>& line : lines) AppendLine(text, line, line.size(), false);
  return text;
}

std::wstring ShiftJisToUtf16(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  // This first call, without a buffer, only measures. As the size is passed explicitly, no
  // terminating null is counted or written.
  const int length = MultiByteToWideChar(kShiftJisCodePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(kShiftJisCodePage, 0, text.data(), size, &wide[0], length);
  return wide;
}

}  // namespace cw
