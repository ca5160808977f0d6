#include "qsllist/row_text.h"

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
    {kContactPlaces[kContactCall].offset, false, 0, kContactPlaces[kContactCall].room},
    {kContactPlaces[kContactDate].offset, false, 0, kContactPlaces[kContactDate].room},
    {kContactPlaces[kContactTime].offset, false, 0, kContactPlaces[kContactTime].room},
    {orivel::kHisOffset, false, 0, orivel::kMyAddress - orivel::kHisOffset},
    {orivel::kMyAddress, true, 0, kUnbounded},
    {orivel::kFreqAddress, true, kFreqWidth, kUnbounded},
    {orivel::kModeAddress, true, 0, kUnbounded},
    {kCodePlace.offset, false, kCodeWidth, kCodePlace.room},
    {orivel::kNameAddress, true, 0, kUnbounded},
    {orivel::kQthAddress, true, 0, kUnbounded},
};

constexpr char kNoText[] = "";
constexpr int kDecimalBase = 10;

// The text right-aligned in `width` bytes with spaces before it, into work
// (kWorkTextSize bytes); a longer text stands as it is. As "%*s" formats it,
// without the printf machinery, which the search would pay for on every row.
const char* RightAligned(const char* text, int width, char* work) {
  std::size_t length = 0;
  while (text[length] != '\0') ++length;
  const std::size_t pad = length < static_cast<std::size_t>(width) ? width - length : 0;
  for (std::size_t i = 0; i < pad; ++i) work[i] = ' ';
  for (std::size_t i = 0; i <= length; ++i) work[pad + i] = text[i];  // with its NUL
  return work;
}

// The record number in decimal, right-aligned as "%*d" formats it.
const char* RecordNumberText(int recordNumber, int width, char* work) {
  char digits[kWorkTextSize];
  char* p = digits + sizeof digits;
  *--p = '\0';
  long long value = recordNumber;
  const bool negative = value < 0;
  if (negative) value = -value;
  do {
    *--p = static_cast<char>('0' + value % kDecimalBase);
    value /= kDecimalBase;
  } while (value > 0);
  if (negative) *--p = '-';
  return RightAligned(p, width, work);
}

}  // namespace

const char* CellText(unsigned char* record, int column, int recordNumber, char* work) {
  const ColumnSource& source = kSources[column];
  if (column == kColNo) return RecordNumberText(recordNumber, kNoWidth, work);
  char* text = source.viaAddress ? orivel::TextAt(record, source.offset)
                                 : reinterpret_cast<char*>(record + source.offset);
  if (text == nullptr) return kNoText;  // the library gave no text at all
  if (source.rightAlignWidth == 0) return CutCellText(text, source.room, work);
  char cut[kWorkTextSize];
  // The cut text is at most kCellTextMax bytes, so the aligned one fits work.
  return RightAligned(CutCellText(text, source.room, cut), source.rightAlignWidth, work);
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
