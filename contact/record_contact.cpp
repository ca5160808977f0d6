#include "contact/record_contact.h"

#include <cstring>

#include <windows.h>

#include "hostlog/log_record.h"

namespace cw {

const char* CutCellText(char* text, std::size_t room, char* copy) {
  const std::size_t length = CellTextLength(text, room);
  const std::size_t limit = CellLimit(room);
  if (length < limit) {
    text[length] = '\0';  // the space, or the NUL itself
    return text;
  }
  // No end within reach: the text's end may be the next field's first byte,
  // which must stay as it is, so the cell gets a copy.
  std::memcpy(copy, text, limit);
  copy[limit] = '\0';
  return copy;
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

std::string ContactText(unsigned char* record, ContactField field) {
  const FieldPlace& place = kContactPlaces[field];
  char copy[kWorkTextSize];
  return AsTheListHoldsIt(CutCellText(reinterpret_cast<char*>(record + place.offset), place.room, copy));
}

bool RecordShowsContact(unsigned char* record, const ContactTexts& texts) {
  for (int i = 0; i < kContactFieldCount; ++i) {
    if (texts[i] != ContactText(record, static_cast<ContactField>(i))) return false;
  }
  return true;
}

}  // namespace cw
