#include "qsllist/row_text.h"

#include <cstdio>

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
