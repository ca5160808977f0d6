#include "awards/country_file.h"

#include <cstdlib>
#include <unordered_set>

namespace cw::awards {
namespace {

// A line's fields: primary prefix, name, DXCC number, continent, CQ zone,
// ITU zone, latitude, longitude, time offset, the prefixes and whole calls.
constexpr std::size_t kFieldCount = 10;
// The fields from the DXCC number to the last: counted from the end, so
// that a comma inside a name cannot shift them.
constexpr std::size_t kFieldsFromNumber = 8;
// A primary prefix beginning so is an entity of another list (WAE), counted
// under its DXCC number.
constexpr char kOtherListMark = '*';
constexpr char kWholeCallMark = '=';
// The version entry: "=VER" and the date, yyyymmdd.
constexpr char kVersionLead[] = "VER";
constexpr std::size_t kVersionLeadSize = sizeof kVersionLead - 1;
constexpr std::size_t kVersionDateSize = 8;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The DXCC number of a field; 0 when it is none.
int NumberOf(const std::string& field) {
  const std::string text = Trimmed(field);
  if (text.empty()) return 0;
  int number = 0;
  constexpr int kLargestNumber = 100000;
  for (char c : text) {
    if (!IsDigit(c)) return 0;
    number = number * 10 + (c - '0');
    if (number > kLargestNumber) return 0;
  }
  return number;
}

// A prefix or whole call without its overrides: (CQ zone), [ITU zone],
// <latitude/longitude>, {continent}, ~time offset~.
std::string WithoutOverrides(const std::string& entry) {
  std::string bare;
  char closing = 0;
  for (char c : entry) {
    if (closing) {
      if (c == closing) closing = 0;
      continue;
    }
    switch (c) {
      case '(': closing = ')'; break;
      case '[': closing = ']'; break;
      case '<': closing = '>'; break;
      case '{': closing = '}'; break;
      case '~': closing = '~'; break;
      default: bare += Upper(c);
    }
  }
  return bare;
}

bool IsVersionEntry(const std::string& call) {
  if (call.size() != kVersionLeadSize + kVersionDateSize) return false;
  if (call.compare(0, kVersionLeadSize, kVersionLead) != 0) return false;
  for (std::size_t i = kVersionLeadSize; i < call.size(); ++i) {
    if (!IsDigit(call[i])) return false;
  }
  return true;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = text.find(separator, begin);
    parts.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) return parts;
    begin = end + 1;
  }
}

// The call as entries are written: upper case, without spaces ("JF1MOG /P"
// is JF1MOG/P).
std::string EntryForm(const char* call) {
  std::string form;
  for (const char* c = call; *c; ++c) {
    if (*c != ' ' && *c != '\t') form += Upper(*c);
  }
  return form;
}

bool AllLetters(const std::string& part) {
  for (char c : part) {
    if (!IsLetter(c)) return false;
  }
  return !part.empty();
}
bool AllDigits(const std::string& part) {
  for (char c : part) {
    if (!IsDigit(c)) return false;
  }
  return !part.empty();
}
bool IsAtSea(const std::string& part) { return part == "MM" || part == "AM"; }

}  // namespace

bool CCountryFile::Parse(const char* data, std::size_t size) {
  wholeCalls_.clear();
  prefixes_.clear();
  longestPrefix_ = 0;
  names_.clear();
  version_.clear();
  std::unordered_set<int> namedByMainEntry;

  std::size_t lineBegin = 0;
  while (lineBegin < size) {
    std::size_t lineEnd = lineBegin;
    while (lineEnd < size && data[lineEnd] != '\n') ++lineEnd;
    std::string line(data + lineBegin, lineEnd - lineBegin);
    lineBegin = lineEnd + 1;

    const std::vector<std::string> fields = Split(line, ',');
    if (fields.size() < kFieldCount) continue;
    const std::size_t numberField = fields.size() - kFieldsFromNumber;
    const int dxcc = NumberOf(fields[numberField]);
    if (dxcc <= kNoEntity) continue;

    std::string name = fields[1];
    for (std::size_t i = 2; i < numberField; ++i) name += "," + fields[i];
    name = Trimmed(name);
    const bool otherList = Trimmed(fields[0]).rfind(kOtherListMark, 0) == 0;
    if (!otherList && namedByMainEntry.insert(dxcc).second) {
      names_[dxcc] = name;
    } else if (otherList) {
      names_.emplace(dxcc, name);
    }

    std::string entries = fields.back();
    const std::size_t end = entries.find(';');
    if (end != std::string::npos) entries.resize(end);
    for (std::size_t i = 0; i < entries.size();) {
      while (i < entries.size() && (entries[i] == ' ' || entries[i] == '\t' || entries[i] == '\r')) ++i;
      std::size_t j = i;
      while (j < entries.size() && entries[j] != ' ' && entries[j] != '\t' && entries[j] != '\r') ++j;
      if (j == i) break;
      const std::string entry = entries.substr(i, j - i);
      i = j;
      if (entry[0] == kWholeCallMark) {
        const std::string call = WithoutOverrides(entry.substr(1));
        if (call.empty()) continue;
        if (IsVersionEntry(call)) {
          if (version_.empty()) version_ = call;
          continue;
        }
        wholeCalls_.emplace(call, dxcc);
      } else {
        const std::string prefix = WithoutOverrides(entry);
        if (prefix.empty()) continue;
        prefixes_.emplace(prefix, dxcc);
        if (prefix.size() > longestPrefix_) longestPrefix_ = prefix.size();
      }
    }
  }
  if (names_.empty()) {
    wholeCalls_.clear();
    prefixes_.clear();
    longestPrefix_ = 0;
    version_.clear();
    return false;
  }
  return true;
}

int CCountryFile::EntityOfPart(const std::string& part) const {
  const auto whole = wholeCalls_.find(part);
  if (whole != wholeCalls_.end()) return whole->second;
  for (std::size_t length = part.size() < longestPrefix_ ? part.size() : longestPrefix_; length > 0; --length) {
    const auto prefix = prefixes_.find(part.substr(0, length));
    if (prefix != prefixes_.end()) return prefix->second;
  }
  return kNoEntity;
}

int CCountryFile::EntityOf(const char* call) const {
  if (!call) return kNoEntity;
  const std::string form = EntryForm(call);
  if (form.empty()) return kNoEntity;
  // Whole calls come first: the file lists some with their suffixes.
  const auto whole = wholeCalls_.find(form);
  if (whole != wholeCalls_.end()) return whole->second;
  if (form.find('/') == std::string::npos) return EntityOfPart(form);

  // The parts that may name the station or where it is: the first part, and
  // later ones that are neither a suffix (letters: P, M, QRP) nor an area (a
  // digit).
  std::vector<std::string> places;
  const std::vector<std::string> parts = Split(form, '/');
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part.empty()) continue;
    if (i > 0 && IsAtSea(part)) return kNoEntity;
    if (i > 0 && (AllLetters(part) || AllDigits(part))) continue;
    places.push_back(part);
  }
  if (places.empty()) return kNoEntity;
  if (places.size() == 1) return EntityOfPart(places[0]);
  // Of a call and a place (KH6 in JA1ABC/KH6 and KH6/JA1ABC), the place is
  // the shorter; where it names no entity, the station's own call serves.
  std::size_t place = 0;
  for (std::size_t i = 1; i < places.size(); ++i) {
    if (places[i].size() < places[place].size()) place = i;
  }
  const int entity = EntityOfPart(places[place]);
  if (entity != kNoEntity) return entity;
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (i == place) continue;
    const int own = EntityOfPart(places[i]);
    if (own != kNoEntity) return own;
  }
  return kNoEntity;
}

const std::string& CCountryFile::EntityName(int dxcc) const {
  static const std::string kUnknown;
  const auto name = names_.find(dxcc);
  return name == names_.end() ? kUnknown : name->second;
}

const std::string& CCountryFile::Version() const { return version_; }

}  // namespace cw::awards
