#include "adif/adif_reader.h"

#include <cstring>
#include <string>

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
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kFirstNonAscii = 0x80;
constexpr std::size_t kDecimalBase = 10;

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

// A channel's "received" as ADIF gives it: Y, or V (verified), in any case.
bool SaysReceived(const std::string& value) {
  return value.size() == 1 && (Upper(static_cast<unsigned char>(value[0])) == 'Y' ||
                               Upper(static_cast<unsigned char>(value[0])) == 'V');
}
// QRZ.com's logbook status: C is confirmed.
bool SaysQrzConfirmed(const std::string& value) {
  return value.size() == 1 && Upper(static_cast<unsigned char>(value[0])) == 'C';
}

// The fields a record keeps, by name.
enum Field {
  kCall, kDate, kTime, kBand, kFreq, kMode, kSubmode, kBandRx, kFreqRx, kPropMode, kSatName,
  kQslRcvd, kLotwQslRcvd, kEqslQslRcvd, kQrzStatus,
  kProgramId,  // a header's, when the header is made of fields
  kFieldCount
};

struct KeptName {
  constexpr KeptName(const char* keptName, Field keptField)
      : name(keptName), length(std::char_traits<char>::length(keptName)), field(keptField) {}
  const char* name;
  std::size_t length;  // of name, so that most names are passed over by their length alone
  Field field;
};
constexpr KeptName kKeptNames[] = {
    {"CALL", kCall},
    {"QSO_DATE", kDate},
    {"TIME_ON", kTime},
    {"BAND", kBand},
    {"FREQ", kFreq},
    {"MODE", kMode},
    {"SUBMODE", kSubmode},
    {"BAND_RX", kBandRx},
    {"FREQ_RX", kFreqRx},
    {"PROP_MODE", kPropMode},
    {"SAT_NAME", kSatName},
    {"QSL_RCVD", kQslRcvd},
    {"LOTW_QSL_RCVD", kLotwQslRcvd},
    {"EQSL_QSL_RCVD", kEqslQslRcvd},
    {"APP_QRZLOG_STATUS", kQrzStatus},
    {"PROGRAMID", kProgramId},
};

// The fields of the record being read, as the file gives them.
struct Fields {
  std::string values[kFieldCount];
  bool any = false;

  const std::string& operator[](Field field) const { return values[field]; }
  // The kept field a name stands for, or nullptr for one that is skipped.
  std::string* Kept(const char* name, std::size_t length) {
    for (const KeptName& kept : kKeptNames) {
      if (kept.length == length && NameIs(name, length, kept.name)) return &values[kept.field];
    }
    return nullptr;
  }
  // Empty again for the next record, its strings' room kept.
  void Clear() {
    for (std::string& value : values) value.clear();
    any = false;
  }
  // A field left empty says nothing, as one left out.
  bool CarriesChannel() const {
    return !values[kQslRcvd].empty() || !values[kLotwQslRcvd].empty() || !values[kEqslQslRcvd].empty() ||
           !values[kQrzStatus].empty();
  }
  bool ChannelConfirms() const {
    return SaysReceived(values[kQslRcvd]) || SaysReceived(values[kLotwQslRcvd]) ||
           SaysReceived(values[kEqslQslRcvd]) || SaysQrzConfirmed(values[kQrzStatus]);
  }
};

// A tag as the bytes at its "<" give it: <NAME>, or <NAME:LENGTH[:TYPE]>data.
struct Tag {
  const char* name = nullptr;
  std::size_t nameLength = 0;
  bool hasLength = false;
  std::size_t length = 0;
  std::size_t dataStart = 0;  // just after the ">"
};

// Reads the tag whose "<" is at at, ending before end; false when the bytes
// are no whole tag (or its data runs past end).
bool ParseTag(const char* data, std::size_t at, std::size_t end, Tag* tag) {
  std::size_t p = at + 1;
  const std::size_t nameStart = p;
  while (p < end && IsNameChar(static_cast<unsigned char>(data[p]))) ++p;
  tag->name = data + nameStart;
  tag->nameLength = p - nameStart;
  if (tag->nameLength == 0 || p >= end) return false;
  tag->hasLength = false;
  tag->length = 0;
  if (data[p] == ':') {
    ++p;
    const std::size_t digitsStart = p;
    while (p < end && IsDigit(static_cast<unsigned char>(data[p]))) ++p;
    if (p == digitsStart) return false;
    tag->hasLength = true;
    tag->length = FieldLength(data + digitsStart, p - digitsStart, end - p);
    if (p < end && data[p] == ':') {  // the data type: letters
      ++p;
      while (p < end && IsNameChar(static_cast<unsigned char>(data[p]))) ++p;
    }
  }
  if (p >= end || data[p] != '>') return false;
  tag->dataStart = p + 1;
  return !tag->hasLength || tag->length <= end - tag->dataStart;
}

// A program's name is one line: a length that runs past its line end (as
// Cloudlog's header miscounts it) takes in the next tag, which is no part of it.
std::string ProgramName(const std::string& value) {
  std::size_t end = 0;
  while (end < value.size() && static_cast<unsigned char>(value[end]) >= kFirstPrintable && value[end] != '<') ++end;
  return value.substr(0, end);
}

// The PROGRAMID among the tags of a header of free text, or "": free text
// may hold any byte, so only a whole tag of that name counts.
std::string HeaderProgramId(const char* data, std::size_t from, std::size_t end) {
  for (std::size_t at = from; at < end; ++at) {
    Tag tag;
    if (data[at] == '<' && ParseTag(data, at, end, &tag) && tag.hasLength &&
        NameIs(tag.name, tag.nameLength, "PROGRAMID")) {
      return Trimmed(data + tag.dataStart, tag.length < kLongestKept ? tag.length : kLongestKept);
    }
  }
  return std::string();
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
      if (header < size_) {
        result_.programId = Text(ProgramName(HeaderProgramId(data_, first, header)));
        at = header;
      }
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
    Tag tag;
    if (!ParseTag(data_, tagStart, size_, &tag)) return Damaged(tagStart);
    if (!tag.hasLength) {
      at = tag.dataStart;
      if (NameIs(tag.name, tag.nameLength, "EOR")) {
        EndRecord();
      } else if (NameIs(tag.name, tag.nameLength, "EOH")) {
        // What came before was the header's.
        if (!fields_[kProgramId].empty()) result_.programId = Text(ProgramName(fields_[kProgramId]));
        fields_.Clear();
      }
      return true;  // any other tag without data carries nothing to keep
    }
    fields_.any = true;
    if (std::string* field = fields_.Kept(tag.name, tag.nameLength)) {
      *field = Trimmed(data_ + tag.dataStart, tag.length < kLongestKept ? tag.length : kLongestKept);
    }
    at = tag.dataStart + tag.length;
    return true;
  }

  void EndRecord() {
    if (!fields_.any) return;  // "<EOR><EOR>": no record between them
    // A record that says which channels confirmed it and names none is no
    // confirmation, whatever else it holds.
    if (fields_.CarriesChannel() && !fields_.ChannelConfirms()) {
      ++result_.notConfirmations;
      fields_.Clear();
      return;
    }
    Record record;
    record.call = Text(fields_[kCall]);
    record.date = ParseDate(fields_[kDate]);
    record.timeOn = ParseTime(fields_[kTime]);
    if (record.call.empty() || record.date < 0 || record.timeOn < 0) {
      ++result_.unreadable;
    } else {
      record.band = Text(fields_[kBand]);
      record.freq = Text(fields_[kFreq]);
      record.mode = Text(fields_[kMode]);
      record.submode = Text(fields_[kSubmode]);
      record.bandRx = Text(fields_[kBandRx]);
      record.freqRx = Text(fields_[kFreqRx]);
      record.propMode = Text(fields_[kPropMode]);
      record.satName = Text(fields_[kSatName]);
      result_.records.push_back(std::move(record));
    }
    fields_.Clear();
  }

  bool Damaged(std::size_t offset) {
    result_.damaged = true;
    result_.damageOffset = offset;
    if (fields_.any) ++result_.cutByDamage;  // the record the damage cut
    fields_.Clear();
    return false;
  }

  // A kept value as the list shows it: Shift-JIS, and one line.
  std::string Text(const std::string& raw) const {
    bool plain = true;
    for (unsigned char c : raw) plain = plain && c >= kFirstPrintable && c < kDelete;
    if (plain) return raw;
    std::string text = raw;
    for (unsigned char c : raw) {
      if (c >= kFirstNonAscii) {
        if (utf8_) text = Utf8ToShiftJis(raw);
        break;
      }
    }
    // Shift-JIS trail bytes are 0x40 or above: a byte below 0x20 or 0x7F is
    // a control byte wherever it stands.
    for (char& c : text) {
      if (static_cast<unsigned char>(c) < kFirstPrintable || static_cast<unsigned char>(c) == kDelete) c = '?';
    }
    return text;
  }

  const char* data_;
  std::size_t size_;
  bool utf8_ = true;
  Fields fields_;
  ReadResult result_;
};

}  // namespace

std::size_t FieldLength(const char* digits, std::size_t count, std::size_t bound) {
  std::size_t value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t digit = static_cast<unsigned char>(digits[i]) - '0';
    // value never exceeds bound, so neither step can wrap.
    if (value > bound / kDecimalBase) return kLengthPastEnd;
    value *= kDecimalBase;
    if (digit > bound - value) return kLengthPastEnd;
    value += digit;
  }
  return value;
}

const char* ServiceName(const std::string& programId) {
  const std::string id = Trimmed(programId.data(), programId.size());
  const auto startsWith = [&id](const char* upper) {
    const std::size_t length = std::strlen(upper);
    return id.size() >= length && NameIs(id.data(), length, upper);
  };
  // As each service writes it: "LoTW", "eQSL.cc DownloadInBox", "Club Log", "QRZLogbook".
  if (NameIs(id.data(), id.size(), "LOTW")) return "LoTW";
  if (startsWith("EQSL.CC")) return "eQSL.cc";
  if (NameIs(id.data(), id.size(), "CLUB LOG") || NameIs(id.data(), id.size(), "CLUBLOG")) return "Club Log";
  if (startsWith("QRZLOGBOOK") || startsWith("QRZ.COM")) return "QRZ.com";
  return "ADIF";
}

ReadResult ReadAdif(const char* data, std::size_t size) {
  if (data == nullptr) return ReadResult();
  return CReader(data, size).Read();
}

}  // namespace cw::adif
