#pragma once
// Byte-level rules of the unreceived list, apart from any window: how a log
// record becomes the texts of a row, how typed numbers are read, which marks
// count, and how cell texts compare.
#include <cstddef>
#include <string>

#include "contact/record_contact.h"
#include "framework/decimal_text.h"

namespace cw {

inline constexpr int kColumnCount = 12;
enum Column {
  kColNo = 0, kColQsl, kColCall, kColDate, kColTime, kColHis,
  kColMy, kColFreq, kColMode, kColCode, kColName, kColQth
};

// Header texts in column index order; dragging a header changes only the
// display order, never these indices.
inline constexpr const char* kColumnHeaders[kColumnCount] = {
    "No", "QSL", "Call", "Date", "Time", "His", "My", "Freq", "Mode", "Code", "Name", "QTH"};

// The text of one column of the row for a record, cutting the record's own
// text in place first. Formatted columns are written into work (kWorkTextSize
// bytes); the result points either into the record's texts or into work.
// A damaged record gives short cells, never a read beyond a field: a text
// without its NUL ends at its field's end, an address field holding 0 gives
// an empty cell, and no cell is longer than kCellTextMax.
const char* CellText(unsigned char* record, int column, int recordNumber, char* work);

// The columns by which a row names its contact, in the order of the
// contact's texts (contact/record_contact.h).
inline constexpr int kContactColumnCount = kContactFieldCount;
inline constexpr int kContactColumns[kContactColumnCount] = {kColCall, kColDate, kColTime};
// A receipt mark the operator may write: printable ASCII other than space.
inline bool IsValidReceiptMark(unsigned char mark) { return mark >= 0x21 && mark <= 0x7E; }

// Plain byte order: unsigned bytes, first difference decides, a prefix is smaller.
int CompareBytes(const char* a, const char* b);

}  // namespace cw
