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
};

constexpr ColumnSource kSources[kColumnCount] = {
    {0, false, kNoWidth},  // No: the record number, not a field
    {orivel::kQslOffset, false, 0},
    {orivel::kCallOffset, false, 0},
    {orivel::kDateOffset, false, 0},
    {orivel::kTimeOffset, false, 0},
    {orivel::kHisOffset, false, 0},
    {orivel::kMyAddress, true, 0},
    {orivel::kFreqAddress, true, kFreqWidth},
    {orivel::kModeAddress, true, 0},
    {orivel::kCodeOffset, false, kCodeWidth},
    {orivel::kNameAddress, true, 0},
    {orivel::kQthAddress, true, 0},
};

}  // namespace

char* CutAtSpace(char* text) {
  for (char* p = text; *p; ++p) {
    if (*p == ' ') {
      *p = '\0';
      break;
    }
  }
  return text;
}

const char* CellText(unsigned char* record, int column, int recordNumber, char* work) {
  const ColumnSource& source = kSources[column];
  if (column == kColNo) {
    std::snprintf(work, kWorkTextSize, "%*d", kNoWidth, recordNumber);
    return work;
  }
  char* text = source.viaAddress ? orivel::TextAt(record, source.offset)
                                 : reinterpret_cast<char*>(record + source.offset);
  CutAtSpace(text);
  if (source.rightAlignWidth == 0) return text;
  // snprintf never writes past the working text: an over-long text is cut short.
  std::snprintf(work, kWorkTextSize, "%*s", source.rightAlignWidth, text);
  return work;
}

bool RecordShowsContact(unsigned char* record, const std::string (&cells)[kContactColumnCount]) {
  for (int i = 0; i < kContactColumnCount; ++i) {
    char work[kWorkTextSize];
    if (cells[i] != CellText(record, kContactColumns[i], 0, work)) return false;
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
