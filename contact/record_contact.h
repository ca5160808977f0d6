#pragma once
// The contact a log record holds, in the texts the list shows for it: how a
// record's text is cut into a cell, how the list gives texts back, and
// whether a record still holds the contact a row (or a journal line) names.
// Below the list, the update, the journal and the undo, which all compare.
#include <cstddef>
#include <string>

#include "hostlog/log_record.h"

namespace cw {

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
// The bytes of a field that its cell may show.
inline std::size_t CellLimit(std::size_t room) { return room < kCellTextMax ? room : kCellTextMax; }
// The length of that cell text, the text left as it is: the bytes before its
// first NUL or space within min(room, kCellTextMax), or all of those. Inline:
// the walks over every record of a log take it for each.
inline std::size_t CellTextLength(const char* text, std::size_t room) {
  const std::size_t limit = CellLimit(room);
  std::size_t length = 0;
  while (length < limit && text[length] != '\0' && text[length] != ' ') ++length;
  return length;
}

// A text as the list gives it back after it was put in: the list keeps its
// texts in UTF-16, so bytes that are no valid Shift-JIS come back changed.
std::string AsTheListHoldsIt(const char* text);

// The texts by which a record names its contact, in this order. A record
// whose texts differ is no longer the contact that the search listed there.
enum ContactField { kContactCall = 0, kContactDate, kContactTime, kContactFieldCount };
// A contact's texts, in ContactField order.
using ContactTexts = std::string[kContactFieldCount];

// Where a contact text lies in the record, and its room: the bytes up to the
// next field, where the text ends at the latest, NUL or not.
struct FieldPlace {
  std::size_t offset;
  std::size_t room;
};
inline constexpr FieldPlace kContactPlaces[kContactFieldCount] = {
    {orivel::kCallOffset, orivel::kDateOffset - orivel::kCallOffset},
    {orivel::kDateOffset, orivel::kTimeOffset - orivel::kDateOffset},
    {orivel::kTimeOffset, orivel::kCodeOffset - orivel::kTimeOffset},
};
// The Code field (the station's city or county number), which no contact is named by.
inline constexpr FieldPlace kCodePlace = {orivel::kCodeOffset, orivel::kQslOffset - orivel::kCodeOffset};

// The record's text of that field, cut in place as the search cuts it and
// passed through the list's conversion: what a row shows of it.
std::string ContactText(unsigned char* record, ContactField field);

// Whether the record holds the contact whose texts (as read back from the
// list) are given, in ContactField order.
bool RecordShowsContact(unsigned char* record, const ContactTexts& texts);

// The receipt mark says "not received" when it is a space or NUL.
inline bool IsBlankMark(unsigned char mark) { return mark == ' ' || mark == '\0'; }

}  // namespace cw
