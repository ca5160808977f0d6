#include "awards/country_file.h"

#include <cstdint>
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

// The longest call looked up: no entry comes near it, and a longer text is
// no call.
constexpr std::size_t kLongestCall = 63;
// The most parts of a call between "/" that are weighed.
constexpr std::size_t kMostParts = 8;
constexpr int kNoSlot = -1;

// The character's place among a prefix's symbols (0-9, A-Z, "/"); -1 for
// any other.
int SymbolOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return 10 + (c - 'A');
  if (c == '/') return 36;
  return -1;
}

// FNV-1a: quick over the few bytes of a call.
std::uint32_t HashOf(const char* text, std::size_t length) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < length; ++i) {
    hash ^= static_cast<unsigned char>(text[i]);
    hash *= 16777619u;
  }
  return hash;
}

bool AllLetters(const char* part, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (!IsLetter(part[i])) return false;
  }
  return length > 0;
}
bool AllDigits(const char* part, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (!IsDigit(part[i])) return false;
  }
  return length > 0;
}
bool IsAtSea(const char* part, std::size_t length) {
  return length == 2 && part[1] == 'M' && (part[0] == 'M' || part[0] == 'A');
}

}  // namespace

void CCountryFile::Clear() {
  prefixes_.assign(1, PrefixNode());
  wholeCallText_.clear();
  wholeCalls_.clear();
  wholeCallSlots_.clear();
  names_.clear();
  version_.clear();
}

void CCountryFile::AddPrefix(const std::string& prefix, int entity) {
  int node = 0;
  for (char c : prefix) {
    const int symbol = SymbolOf(c);
    // No call holds such a character: the prefix could never match.
    if (symbol < 0) return;
    int next = prefixes_[static_cast<std::size_t>(node)].child[symbol];
    if (next == 0) {
      next = static_cast<int>(prefixes_.size());
      prefixes_.emplace_back();
      prefixes_[static_cast<std::size_t>(node)].child[symbol] = next;
    }
    node = next;
  }
  // The first entry of a prefix stands.
  if (node != 0 && prefixes_[static_cast<std::size_t>(node)].entity == kNoEntity) {
    prefixes_[static_cast<std::size_t>(node)].entity = entity;
  }
}

void CCountryFile::AddWholeCall(const std::string& call, int entity) {
  if (call.size() > kLongestCall) return;
  wholeCalls_.push_back(WholeCall{wholeCallText_.size(), call.size(), entity});
  wholeCallText_ += call;
}

void CCountryFile::IndexWholeCalls() {
  // At most half full, so that a probe ends soon.
  std::size_t slots = 1;
  while (slots < wholeCalls_.size() * 2 + 1) slots *= 2;
  wholeCallSlots_.assign(slots, kNoSlot);
  std::vector<WholeCall> kept;
  kept.reserve(wholeCalls_.size());
  for (const WholeCall& call : wholeCalls_) {
    const char* text = wholeCallText_.data() + call.offset;
    std::size_t slot = HashOf(text, call.length) & (slots - 1);
    bool listed = false;
    while (wholeCallSlots_[slot] != kNoSlot) {
      const WholeCall& other = kept[static_cast<std::size_t>(wholeCallSlots_[slot])];
      if (other.length == call.length && wholeCallText_.compare(other.offset, other.length, text, call.length) == 0) {
        listed = true;  // the first entry of a call stands
        break;
      }
      slot = (slot + 1) & (slots - 1);
    }
    if (listed) continue;
    wholeCallSlots_[slot] = static_cast<int>(kept.size());
    kept.push_back(call);
  }
  wholeCalls_.swap(kept);
}

int CCountryFile::WholeCallEntity(const char* call, std::size_t length) const {
  if (wholeCallSlots_.empty()) return kNoEntity;
  const std::size_t mask = wholeCallSlots_.size() - 1;
  for (std::size_t slot = HashOf(call, length) & mask; wholeCallSlots_[slot] != kNoSlot; slot = (slot + 1) & mask) {
    const WholeCall& entry = wholeCalls_[static_cast<std::size_t>(wholeCallSlots_[slot])];
    if (entry.length == length && wholeCallText_.compare(entry.offset, entry.length, call, length) == 0) {
      return entry.entity;
    }
  }
  return kNoEntity;
}

int CCountryFile::LongestPrefixEntity(const char* call, std::size_t length) const {
  if (prefixes_.empty()) return kNoEntity;
  int node = 0;
  int entity = kNoEntity;
  for (std::size_t i = 0; i < length; ++i) {
    const int symbol = SymbolOf(call[i]);
    if (symbol < 0) break;
    node = prefixes_[static_cast<std::size_t>(node)].child[symbol];
    if (node == 0) break;
    if (prefixes_[static_cast<std::size_t>(node)].entity != kNoEntity) {
      entity = prefixes_[static_cast<std::size_t>(node)].entity;
    }
  }
  return entity;
}

int CCountryFile::EntityOfPart(const char* part, std::size_t length) const {
  const int whole = WholeCallEntity(part, length);
  return whole != kNoEntity ? whole : LongestPrefixEntity(part, length);
}

bool CCountryFile::Parse(const char* data, std::size_t size) {
  Clear();
  std::unordered_set<int> namedByMainEntry;

  std::size_t lineBegin = 0;
  while (data && lineBegin < size) {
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
        AddWholeCall(call, dxcc);
      } else {
        const std::string prefix = WithoutOverrides(entry);
        if (!prefix.empty()) AddPrefix(prefix, dxcc);
      }
    }
  }
  if (names_.empty()) {
    Clear();
    return false;
  }
  IndexWholeCalls();
  // The program keeps one copy for its life: no room held for growth.
  prefixes_.shrink_to_fit();
  wholeCallText_.shrink_to_fit();
  return true;
}

int CCountryFile::EntityOf(const char* call) const {
  if (!call) return kNoEntity;
  // The call as entries are written: upper case, without spaces ("JF1MOG /P"
  // is JF1MOG/P).
  char form[kLongestCall + 1];
  std::size_t length = 0;
  for (const char* c = call; *c; ++c) {
    if (*c == ' ' || *c == '\t') continue;
    if (length == kLongestCall) return kNoEntity;
    form[length++] = Upper(*c);
  }
  if (length == 0) return kNoEntity;
  // Whole calls come first: the file lists some with their suffixes.
  const int whole = WholeCallEntity(form, length);
  if (whole != kNoEntity) return whole;

  // The parts that may name the station or where it is: the first part, and
  // later ones that are neither a suffix (letters: P, M, QRP) nor an area (a
  // digit).
  struct Part {
    const char* text;
    std::size_t length;
  };
  Part places[kMostParts];
  std::size_t placeCount = 0;
  std::size_t begin = 0;
  bool first = true;
  for (std::size_t i = 0; i <= length; ++i) {
    if (i < length && form[i] != '/') continue;
    const char* part = form + begin;
    const std::size_t partLength = i - begin;
    begin = i + 1;
    const bool isFirst = first;
    first = false;
    if (partLength == 0) continue;
    if (!isFirst && IsAtSea(part, partLength)) return kNoEntity;
    if (!isFirst && (AllLetters(part, partLength) || AllDigits(part, partLength))) continue;
    if (placeCount < kMostParts) places[placeCount++] = Part{part, partLength};
  }
  if (placeCount == 0) return kNoEntity;
  if (placeCount == 1) return EntityOfPart(places[0].text, places[0].length);
  // Of a call and a place (KH6 in JA1ABC/KH6 and KH6/JA1ABC), the place is
  // the shorter; where it names no entity, the station's own call serves.
  std::size_t place = 0;
  for (std::size_t i = 1; i < placeCount; ++i) {
    if (places[i].length < places[place].length) place = i;
  }
  const int entity = EntityOfPart(places[place].text, places[place].length);
  if (entity != kNoEntity) return entity;
  for (std::size_t i = 0; i < placeCount; ++i) {
    if (i == place) continue;
    const int own = EntityOfPart(places[i].text, places[i].length);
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
