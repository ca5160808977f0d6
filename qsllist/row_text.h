#pragma once
// Byte-level rules of the unreceived list, apart from any window: how a log
// record becomes the texts of a row, how typed numbers are read, which marks
// count, and how cell texts compare.
#include <cstddef>
#include <string>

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

// Fixed-width columns are formatted in a working text of this size.
inline constexpr std::size_t kWorkTextSize = 256;
// The longest text a cell shows; longer texts are cut to it, byte by byte.
inline constexpr std::size_t kCellTextMax = kWorkTextSize - 1;

// The cell text of a log text: it ends at its first ASCII space (0x20), which
// is overwritten with a NUL in place; other bytes, including those of
// double-byte characters, do not cut. The text may be damaged: its NUL or
// space counts only within its first min(room, kCellTextMax) bytes, and
// without either there those bytes are copied into `copy` (kWorkTextSize
// bytes) and end there. Never reads or writes the text beyond those bytes.
const char* CutCellText(char* text, std::size_t room, char* copy);

// The text of one column of the row for a record, cutting the record's own
// text in place first. Formatted columns are written into work (kWorkTextSize
// bytes); the result points either into the record's texts or into work.
// A damaged record gives short cells, never a read beyond a field: a text
// without its NUL ends at its field's end, an address field holding 0 gives
// an empty cell, and no cell is longer than kCellTextMax.
const char* CellText(unsigned char* record, int column, int recordNumber, char* work);

// The cells by which a row names its contact. A record whose texts in these
// columns differ is no longer the contact that the search listed there.
inline constexpr int kContactColumnCount = 3;
inline constexpr int kContactColumns[kContactColumnCount] = {kColCall, kColDate, kColTime};

// A text as the list gives it back after it was put in: the list keeps its
// texts in UTF-16, so bytes that are no valid Shift-JIS come back changed.
std::string AsTheListHoldsIt(const char* text);

// Whether the record holds the contact of a row whose cells in the contact
// columns (as read back from the list) are given, in that order. The record's
// texts are cut in place, as the search cuts them, and pass through the
// list's conversion before they are compared.
bool RecordShowsContact(unsigned char* record, const std::string (&cells)[kContactColumnCount]);

// The receipt mark says "not received" when it is a space or NUL.
inline bool IsBlankMark(unsigned char mark) { return mark == ' ' || mark == '\0'; }
// A receipt mark the operator may write: printable ASCII other than space.
inline bool IsValidReceiptMark(unsigned char mark) { return mark >= 0x21 && mark <= 0x7E; }

// Plain byte order: unsigned bytes, first difference decides, a prefix is smaller.
int CompareBytes(const char* a, const char* b);

}  // namespace cw
