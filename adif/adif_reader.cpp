#include "adif/adif_reader.h"

#include <cstring>

#include "adif/text_encoding.h"

namespace cw::adif {
namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr std::size_t kUtf8BomSize = sizeof kUtf8Bom - 1;
// No field this reader keeps is longer; a longer length is read past, not kept.
constexpr std::size_t kLongestKept = 64;
constexpr int kDateDigits = 8;
constexpr int kShortTimeDigits = 4;  // hhmm
constexpr int kLongTimeDigits = 6;   // hhmmss
constexpr int kMonthsPerYear = 12;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(unsigned char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

bool NameIs(const char* name, std::size_t length, const char* upper) {
  if (std::strlen(upper) != length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (Upper(static_cast<unsigned char>(name[i])) != static_cast<unsigned char>(upper[i])) return false;
  }
  return true;
}

// Where a case-insensitive <EOH> begins, or size when there is none.
std::size_t FindEndOfHeader(const char* data, std::size_t at, std::size_t size) {
  constexpr char kTag[] = "<EOH>";
  constexpr std::size_t kTagSize = sizeof kTag - 1;
  for (; at + kTagSize <= size; ++at) {
    if (data[at] == '<' && NameIs(data + at + 1, kTagSize - 2, "EOH") && data[at + kTagSize - 1] == '>') return at;
  }
  return size;
}

int DaysInMonth(int year, int month) {
  static const int kDays[kMonthsPerYear] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The digits of text as a number, or -1 when text is not exactly count digits.
int DigitsValue(const std::string& text, std::size_t count) {
  if (text.size() != count) return -1;
  int value = 0;
  for (unsigned char c : text) {
    if (!IsDigit(c)) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

int ParseDate(const std::string& text) {
  const int value = DigitsValue(text, kDateDigits);
  if (value < 0) return -1;
  const int year = value / 10000, month = value / 100 % 100, day = value % 100;
  if (month < 1 || month > kMonthsPerYear || day < 1 || day > DaysInMonth(year, month)) return -1;
  return value;
}

int ParseTime(const std::string& text) {
  int value = DigitsValue(text, kShortTimeDigits);
  if (value < 0) {
    value = DigitsValue(text, kLongTimeDigits);
    if (value < 0 || value % 100 >= kMinutesPerHour) return -1;
    value /= 100;
  }
  if (value / 100 >= kHoursPerDay || value % 100 >= kMinutesPerHour) return -1;
  return value;
}

std::string Trimmed(const char* data, std::size_t length) {
  std::size_t first = 0;
  while (first < length && IsBlank(static_cast<unsigned char>(data[first]))) ++first;
  while (length > first && IsBlank(static_cast<unsigned char>(data[length - 1]))) --length;
  return std::string(data + first, length - first);
}

// The fields of the record being read, as the file gives them.
struct Fields {
  std::string call, date, time, band, freq, mode, submode;
  bool any = false;
};

// The kept field a name stands for, or nullptr for one that is skipped.
std::string* KeptField(Fields& fields, const char* name, std::size_t length) {
  struct Kept {
    const char* name;
    std::string Fields::*field;
  };
  static const Kept kKept[] = {
      {"CALL", &Fields::call}, {"QSO_DATE", &Fields::date}, {"TIME_ON", &Fields::time},  {"BAND", &Fields::band},
      {"FREQ", &Fields::freq}, {"MODE", &Fields::mode},     {"SUBMODE", &Fields::submode},
  };
  for (const Kept& kept : kKept) {
    if (NameIs(name, length, kept.name)) return &(fields.*kept.field);
  }
  return nullptr;
}

class CReader {
 public:
  CReader(const char* data, std::size_t size) : data_(data), size_(size) {}

  ReadResult Read() {
    std::size_t at = 0;
    if (size_ >= kUtf8BomSize && std::memcmp(data_, kUtf8Bom, kUtf8BomSize) == 0) at = kUtf8BomSize;
    utf8_ = IsValidUtf8(data_ + at, size_ - at);
    // A header begins with free text (anything but "<"), which may hold any
    // byte: it ends at <EOH>, the first tag read after it.
    std::size_t first = at;
    while (first < size_ && IsBlank(static_cast<unsigned char>(data_[first]))) ++first;
    if (first < size_ && data_[first] != '<') {
      const std::size_t header = FindEndOfHeader(data_, first, size_);
      if (header < size_) at = header;
    }
    while (ReadTag(at)) {
    }
    return std::move(result_);
  }

 private:
  // Reads the tag at the next "<" from at and its data; false at the end or the damage.
  bool ReadTag(std::size_t& at) {
    while (at < size_ && data_[at] != '<') ++at;
    if (at >= size_) {
      if (fields_.any) Damaged(size_);  // the file ends inside a record
      return false;
    }
    const std::size_t tagStart = at;
    std::size_t p = at + 1;
    const std::size_t nameStart = p;
    while (p < size_ && IsNameChar(static_cast<unsigned char>(data_[p]))) ++p;
    const std::size_t nameLength = p - nameStart;
    if (nameLength == 0 || p >= size_) return Damaged(tagStart);
    const char* name = data_ + nameStart;
    bool hasLength = false;
    std::size_t length = 0;
    if (data_[p] == ':') {
      ++p;
      const std::size_t digitsStart = p;
      while (p < size_ && IsDigit(static_cast<unsigned char>(data_[p]))) {
        // A length past the file is damage whatever its digits: stop growing it there.
        if (length <= size_) length = length * 10 + (data_[p] - '0');
        ++p;
      }
      if (p == digitsStart) return Damaged(tagStart);
      hasLength = true;
      if (p < size_ && data_[p] == ':') {  // the data type: letters
        ++p;
        while (p < size_ && IsNameChar(static_cast<unsigned char>(data_[p]))) ++p;
      }
    }
    if (p >= size_ || data_[p] != '>') return Damaged(tagStart);
    const std::size_t dataStart = p + 1;
    if (!hasLength) {
      at = dataStart;
      if (NameIs(name, nameLength, "EOR")) {
        EndRecord();
      } else if (NameIs(name, nameLength, "EOH")) {
        fields_ = Fields();  // what came before was the header's
      }
      return true;  // any other tag without data carries nothing to keep
    }
    if (length > size_ - dataStart) return Damaged(tagStart);
    fields_.any = true;
    if (std::string* field = KeptField(fields_, name, nameLength)) {
      *field = Trimmed(data_ + dataStart, length < kLongestKept ? length : kLongestKept);
    }
    at = dataStart + length;
    return true;
  }

  void EndRecord() {
    if (!fields_.any) return;  // "<EOR><EOR>": no record between them
    Record record;
    record.call = Text(fields_.call);
    record.date = ParseDate(fields_.date);
    record.timeOn = ParseTime(fields_.time);
    if (record.call.empty() || record.date < 0 || record.timeOn < 0) {
      ++result_.unreadable;
    } else {
      record.band = Text(fields_.band);
      record.freq = Text(fields_.freq);
      record.mode = Text(fields_.mode);
      record.submode = Text(fields_.submode);
      result_.records.push_back(std::move(record));
    }
    fields_ = Fields();
  }

  bool Damaged(std::size_t offset) {
    result_.damaged = true;
    result_.damageOffset = offset;
    if (fields_.any) ++result_.unreadable;  // the record the damage cut
    fields_ = Fields();
    return false;
  }

  std::string Text(const std::string& raw) const {
    for (unsigned char c : raw) {
      if (c >= 0x80) return utf8_ ? Utf8ToShiftJis(raw) : raw;
    }
    return raw;
  }

  const char* data_;
  std::size_t size_;
  bool utf8_ = true;
  Fields fields_;
  ReadResult result_;
};

}  // namespace

const char* ServiceName(const std::string&) { return "ADIF"; }

ReadResult ReadAdif(const char* data, std::size_t size) {
  if (data == nullptr) return ReadResult();
  return CReader(data, size).Read();
}

}  // namespace cw::adif
