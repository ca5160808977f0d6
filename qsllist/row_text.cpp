#include "qsllist/row_text.h"

#include <cstdio>
#include <cstring>

#include <windows.h>

#include "hostlog/log_record.h"

namespace cw {
namespace {

// Fixed widths that make the byte-wise sort put numbers in numeric order.
constexpr int kNoWidth = 6;
constexpr int kFreqWidth = 4;
constexpr int kCodeWidth = 6;

// Where each column's text lives in the record: an offset into the record
// itself, or the offset of a 32-bit address field that points at the text.
struct ColumnSource {
  std::size_t offset;
  bool viaAddress;
  int rightAlignWidth;  // 0: the text as it stands
  // Bytes up to the next field: a text in the record ends there at the latest,
  // NUL or not. Texts reached through an address have no bound but the cell's.
  std::size_t room;
};

constexpr std::size_t kUnbounded = kCellTextMax;

constexpr ColumnSource kSources[kColumnCount] = {
    {0, false, kNoWidth, 0},  // No: the record number, not a field
    {orivel::kQslOffset, false, 0, orivel::kHisOffset - orivel::kQslOffset},
    {orivel::kCallOffset, false, 0, orivel::kDateOffset - orivel::kCallOffset},
    {orivel::kDateOffset, false, 0, orivel::kTimeOffset - orivel::kDateOffset},
    {orivel::kTimeOffset, false, 0, orivel::kCodeOffset - orivel::kTimeOffset},
    {orivel::kHisOffset, false, 0, orivel::kMyAddress - orivel::kHisOffset},
    {orivel::kMyAddress, true, 0, kUnbounded},
    {orivel::kFreqAddress, true, kFreqWidth, kUnbounded},
    {orivel::kModeAddress, true, 0, kUnbounded},
    {orivel::kCodeOffset, false, kCodeWidth, orivel::kQslOffset - orivel::kCodeOffset},
    {orivel::kNameAddress, true, 0, kUnbounded},
    {orivel::kQthAddress, true, 0, kUnbounded},
};

constexpr char kNoText[] = "";

}  // namespace

const char* CutCellText(char* text, std::size_t room, char* copy) {
  const std::size_t limit = room < kCellTextMax ? room : kCellTextMax;
  for (std::size_t i = 0; i < limit; ++i) {
    if (text[i] == '\0') return text;
    if (text[i] == ' ') {
      text[i] = '\0';
      return text;
    }
  }
  // No end within reach: the text's end may be the next field's first byte,
  // which must stay as it is, so the cell gets a copy.
  std::memcpy(copy, text, limit);
  copy[limit] = '\0';
  return copy;
}

const char* CellText(unsigned char* record, int column, int recordNumber, char* work) {
  const ColumnSource& source = kSources[column];
  if (column == kColNo) {
    std::snprintf(work, kWorkTextSize, "%*d", kNoWidth, recordNumber);
    return work;
  }
  char* text = source.viaAddress ? orivel::TextAt(record, source.offset)
                                 : reinterpret_cast<char*>(record + source.offset);
  if (text == nullptr) return kNoText;  // the library gave no text at all
  if (source.rightAlignWidth == 0) return CutCellText(text, source.room, work);
  char cut[kWorkTextSize];
  // The cut text is at most kCellTextMax bytes, so the aligned one fits work.
  std::snprintf(work, kWorkTextSize, "%*s", source.rightAlignWidth, CutCellText(text, source.room, cut));
  return work;
}

std::string AsTheListHoldsIt(const char* text) {
  // The list stores its texts in UTF-16, converted from and back to the ANSI
  // code page; bytes that are no valid Shift-JIS do not come back unchanged.
  const int wideLength = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (wideLength <= 0) return std::string();
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], wideLength);
  const int length = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string back(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, &back[0], length, nullptr, nullptr);
  back.resize(std::strlen(back.c_str()));
  return back;
}

bool RecordShowsContact(unsigned char* record, const std::string (&cells)[kContactColumnCount]) {
  for (int i = 0; i < kContactColumnCount; ++i) {
    char work[kWorkTextSize];
    if (cells[i] != AsTheListHoldsIt(CellText(record, kContactColumns[i], 0, work))) return false;
  }
  return true;
}

int CompareBytes(const char* a, const char* b) {
  const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
  while (*x && *x == *y) {
    ++x;
    ++y;
  }
  return static_cast<int>(*x) - static_cast<int>(*y);
}

}  // namespace cw
