#include "journal/journal_text.h"

#include <climits>
#include <cstdio>

#include "framework/decimal_text.h"

namespace cw::journal {
namespace {

constexpr char kSeparator = '\t';
constexpr char kUpdateWord[] = "update";
constexpr char kUndoWord[] = "undo";
constexpr char kWriteWord[] = "write";
constexpr char kHeldWord[] = "held";
constexpr char kNotHeldWord[] = "not held";
constexpr char kLeftWord[] = "left";
constexpr char kEndWord[] = "end";
constexpr char kUnreadByte[] = "--";
// "2026/12/15 19:43:07": where the digits and the separators stand.
constexpr char kTimePattern[] = "dddd/dd/dd dd:dd:dd";
constexpr std::size_t kMaxNumberDigits = 10;
constexpr int kHexBase = 16;

std::string Join(std::initializer_list<std::string> fields) {
  std::string line;
  for (const std::string& field : fields) {
    if (!line.empty()) line += kSeparator;
    line += field;
  }
  return line;
}

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == kSeparator) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBatchTime(const std::string& text) {
  if (text.size() != sizeof kTimePattern - 1) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kTimePattern[i] == 'd' ? !IsDigit(text[i]) : text[i] != kTimePattern[i]) return false;
  }
  return true;
}

// A number field: decimal digits only, nothing else, within 0 to INT_MAX.
std::optional<int> Count(const std::string& text) {
  if (text.empty() || text.size() > kMaxNumberDigits) return std::nullopt;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
  }
  const long long value = ParseLeadingNumber(text.c_str());
  if (value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Record numbers start at 1.
std::optional<int> RecordNumber(const std::string& text) {
  const std::optional<int> value = Count(text);
  return value && *value >= 1 ? value : std::nullopt;
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<unsigned char> ByteFromHex(const std::string& text) {
  if (text.size() != 2 || HexDigit(text[0]) < 0 || HexDigit(text[1]) < 0) return std::nullopt;
  return static_cast<unsigned char>(HexDigit(text[0]) * kHexBase + HexDigit(text[1]));
}

// Reads the journal batch by batch; any line that does not fit where it
// stands drops the batch it stands in.
class BatchReader {
 public:
  void Line(const std::string& line) {
    const std::vector<std::string> f = SplitFields(line);
    if (f.size() == 3 && IsBatchTime(f[0]) && (f[1] == kUpdateWord || f[1] == kUndoWord) && f[2].size() == 1) {
      Begin(f[1] == kUpdateWord ? BatchKind::kUpdate : BatchKind::kUndo, f[2][0]);
    } else if (!current_) {
      // Outside a batch nothing matters.
    } else if (f.size() == 5 && f[0] == kWriteWord && !pending_) {
      Write(f);
    } else if (f.size() == 2 && (f[0] == kHeldWord || f[0] == kNotHeldWord) && pending_) {
      Result(f[1], f[0] == kHeldWord);
    } else if (f.size() == 4 && f[0] == kLeftWord && !pending_ && current_->kind == BatchKind::kUndo) {
      if (!RecordNumber(f[1]) || (f[3] != kUnreadByte && !ByteFromHex(f[3]))) Drop();
    } else if (f.size() == 2 && f[0] == kEndWord && !pending_) {
      End(f[1]);
    } else {
      Drop();
    }
  }

  const std::optional<Batch>& LastComplete() const { return complete_; }

 private:
  void Begin(BatchKind kind, char mark) {
    current_ = Batch{};
    current_->kind = kind;
    current_->mark = mark;
    pending_.reset();
  }

  void Write(const std::vector<std::string>& f) {
    const std::optional<int> number = RecordNumber(f[1]);
    const std::optional<unsigned char> before = ByteFromHex(f[3]);
    // An update writes its mark; an undo writes back a byte given in hex.
    const bool writtenFits = current_->kind == BatchKind::kUpdate
                                 ? f[4].size() == 1 && f[4][0] == current_->mark
                                 : ByteFromHex(f[4]).has_value();
    if (!number || !before || !writtenFits) return Drop();
    pending_ = JournaledWrite{*number, f[2], *before, false};
  }

  void Result(const std::string& numberText, bool held) {
    if (RecordNumber(numberText) != pending_->recordNumber) return Drop();
    pending_->held = held;
    current_->writes.push_back(*pending_);
    pending_.reset();
  }

  void End(const std::string& countText) {
    if (Count(countText) != static_cast<int>(current_->writes.size())) return Drop();
    complete_ = std::move(current_);
    current_.reset();
  }

  void Drop() {
    current_.reset();
    pending_.reset();
  }

  std::optional<Batch> current_;
  std::optional<JournaledWrite> pending_;
  std::optional<Batch> complete_;
};

}  // namespace

std::string HexByte(unsigned char byte) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

std::string BatchLine(const SYSTEMTIME& t, BatchKind kind, char mark) {
  char time[sizeof kTimePattern + 16];
  std::snprintf(time, sizeof time, "%04u/%02u/%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  return Join({time, kind == BatchKind::kUpdate ? kUpdateWord : kUndoWord, std::string(1, mark)});
}

std::string WriteLine(BatchKind kind, int recordNumber, const std::string& call, unsigned char before,
                      unsigned char written) {
  // The update's mark is printable and shown as it is; what an undo writes
  // back is often a space or NUL, so it goes in hex.
  const std::string writtenText =
      kind == BatchKind::kUpdate ? std::string(1, static_cast<char>(written)) : HexByte(written);
  return Join({kWriteWord, std::to_string(recordNumber), call, HexByte(before), writtenText});
}

std::string ResultLine(int recordNumber, bool held) {
  return Join({held ? kHeldWord : kNotHeldWord, std::to_string(recordNumber)});
}

std::string LeftLine(int recordNumber, const std::string& call, std::optional<unsigned char> seen) {
  return Join({kLeftWord, std::to_string(recordNumber), call, seen ? HexByte(*seen) : kUnreadByte});
}

std::string EndLine(int writes) { return Join({kEndWord, std::to_string(writes)}); }

int Batch::HeldCount() const {
  int held = 0;
  for (const JournaledWrite& write : writes) held += write.held;
  return held;
}

std::optional<Batch> LastCompleteBatch(const std::string& text) {
  BatchReader reader;
  std::string::size_type start = 0;
  while (start < text.size()) {
    std::string::size_type end = text.find('\n', start);
    // A last line without its ending was cut short: it is no line at all.
    if (end == std::string::npos) break;
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    reader.Line(line);
    start = end + 1;
  }
  return reader.LastComplete();
}

std::optional<Batch> UndoableUpdate(const std::string& text) {
  std::optional<Batch> batch = LastCompleteBatch(text);
  if (!batch || batch->kind != BatchKind::kUpdate || batch->HeldCount() == 0) return std::nullopt;
  return batch;
}

}  // namespace cw::journal
