#include "journal/journal_text.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

#include "framework/decimal_text.h"
#include "framework/format_text.h"
#include "res/messages.h"

namespace cw::journal {
namespace {

constexpr char kSeparator = '\t';
constexpr char kLineFeed = '\n';
constexpr char kReturn = '\r';
constexpr char kUpdateWord[] = "update";
constexpr char kUndoWord[] = "undo";
constexpr char kWriteWord[] = "write";
constexpr char kHeldWord[] = "held";
constexpr char kNotHeldWord[] = "not held";
constexpr char kUnreadWord[] = "unread";
constexpr char kLeftWord[] = "left";
constexpr char kEndWord[] = "end";
constexpr char kUnreadByte[] = "--";
// "2026/12/15 19:43:07": where the digits and the separators stand.
constexpr char kTimePattern[] = "dddd/dd/dd dd:dd:dd";
// Where "12/15 19:43" stands in it.
constexpr std::size_t kShortTimeAt = 5;
constexpr std::size_t kShortTimeLength = 11;
// Fields of a batch line: time, kind, mark; an update's may add its list's start record.
constexpr std::size_t kBatchFields = 3;
constexpr std::size_t kListedBatchFields = 4;
constexpr std::size_t kMaxNumberDigits = 10;
// Fields of a write line: record, call, byte before, byte written; lines
// that name the contact's date and time too have two more, after the call.
constexpr std::size_t kCallOnlyWriteFields = 5;
constexpr std::size_t kDatedWriteFields = 7;
constexpr int kHexBase = 16;
// Control bytes in a call sign are journaled as this.
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr char kControlStandIn = '?';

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

}  // namespace

// Reads the journal line by line, keeping only what its end needs: the last
// batch, and the update before a run of undos.
class CTailReader {
 public:
  // whole: the line had its line end (a last line without one was cut short).
  void Line(const std::string& line, bool whole) {
    if (line.empty()) return;  // an editor's blank line
    if (whole) {
      if (std::optional<BatchHead> head = ReadBatchLine(line)) return Begin(std::move(*head));
    }
    if (!current_ || ended_) return NoBatchLine();
    // A line cut short is damage, however well its bytes read.
    if (!whole || !Fits(SplitFields(line))) damaged_ = true;
  }

  // A line longer than any the journal writes: damage, whatever its bytes.
  void OverlongLine() {
    if (!current_ || ended_) return NoBatchLine();
    damaged_ = true;
  }

  JournalTail Tail() const {
    JournalTail tail;
    if (!current_) return tail;
    tail.last = current_;
    tail.last->complete = complete_;
    if (current_->kind == BatchKind::kUpdate) {
      tail.update = tail.last;
    } else {
      tail.update = updateBefore_;
    }
    return tail;
  }

 private:
  void Begin(BatchHead head) {
    Close();
    current_ = Batch{};
    current_->kind = head.kind;
    current_->mark = head.mark;
    current_->writtenAt = std::move(head.writtenAt);
    current_->listedFrom = head.listedFrom;
  }

  // Bytes after a finished batch (or before the first) are what is left of
  // a later batch line: that batch is the last, and nothing of it can be read.
  void NoBatchLine() {
    Close();
    updateBefore_.reset();  // an unreadable batch may have been anything
  }

  // The current batch gives way to the next one.
  void Close() {
    if (current_ && current_->kind == BatchKind::kUpdate) {
      updateBefore_ = std::move(current_);
      updateBefore_->complete = complete_;
    }
    current_.reset();
    ended_ = damaged_ = complete_ = false;
    nextOutcome_ = 0;
  }

  bool Fits(const std::vector<std::string>& f) {
    if ((f.size() == kCallOnlyWriteFields || f.size() == kDatedWriteFields) && f[0] == kWriteWord) return Write(f);
    if (f.size() == 2) {
      if (f[0] == kHeldWord) return Outcome(f[1], WriteOutcome::kHeld);
      if (f[0] == kNotHeldWord) return Outcome(f[1], WriteOutcome::kNotHeld);
      if (f[0] == kUnreadWord) return Outcome(f[1], WriteOutcome::kUnread);
    }
    if (f.size() == 4 && f[0] == kLeftWord) {
      return current_->kind == BatchKind::kUndo && RecordNumber(f[1]) && (f[3] == kUnreadByte || ByteFromHex(f[3]));
    }
    if (f.size() == 2 && f[0] == kEndWord) return End(f[1]);
    return false;
  }

  bool Write(const std::vector<std::string>& f) {
    JournaledWrite write;
    write.dated = f.size() == kDatedWriteFields;
    const std::size_t bytesAt = write.dated ? 5 : 3;  // the byte before, then the byte written
    const std::optional<int> number = RecordNumber(f[1]);
    const std::optional<unsigned char> before = ByteFromHex(f[bytesAt]);
    const std::string& written = f[bytesAt + 1];
    // An update writes its mark; an undo writes back a byte given in hex.
    const bool writtenFits = current_->kind == BatchKind::kUpdate
                                 ? written.size() == 1 && written[0] == current_->mark
                                 : ByteFromHex(written).has_value();
    if (!number || !before || !writtenFits) return false;
    write.recordNumber = *number;
    write.call = f[2];
    if (write.dated) {
      write.date = f[3];
      write.time = f[4];
    }
    write.before = *before;
    current_->writes.push_back(std::move(write));
    return true;
  }

  // Outcomes come in the order of their writes: the first write of that
  // record still without one gets it.
  bool Outcome(const std::string& numberText, WriteOutcome outcome) {
    const std::optional<int> number = RecordNumber(numberText);
    std::vector<JournaledWrite>& writes = current_->writes;
    for (std::size_t i = nextOutcome_; number && i < writes.size(); ++i) {
      if (writes[i].recordNumber != *number || writes[i].outcome != WriteOutcome::kUnknown) continue;
      writes[i].outcome = outcome;
      if (i == nextOutcome_) ++nextOutcome_;
      return true;
    }
    return false;
  }

  bool End(const std::string& countText) {
    ended_ = true;
    const std::vector<JournaledWrite>& writes = current_->writes;
    bool outcomes = true;
    for (const JournaledWrite& write : writes) outcomes = outcomes && write.outcome != WriteOutcome::kUnknown;
    complete_ = !damaged_ && outcomes && Count(countText) == static_cast<int>(writes.size());
    return complete_;
  }

  std::optional<Batch> current_;
  bool ended_ = false;
  bool damaged_ = false;
  bool complete_ = false;
  std::size_t nextOutcome_ = 0;
  std::optional<Batch> updateBefore_;
};

std::string HexByte(unsigned char byte) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

std::string JournalField(const std::string& text) {
  std::string field = text;
  for (char& c : field) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < kFirstPrintable || byte == kDelete) c = kControlStandIn;
  }
  return field;
}

std::optional<BatchHead> ReadBatchLine(const std::string& line) {
  const std::vector<std::string> f = SplitFields(line);
  if ((f.size() != kBatchFields && f.size() != kListedBatchFields) || !IsBatchTime(f[0]) || f[2].size() != 1) {
    return std::nullopt;
  }
  BatchHead head;
  if (f[1] == kUpdateWord) {
    head.kind = BatchKind::kUpdate;
  } else if (f[1] == kUndoWord) {
    head.kind = BatchKind::kUndo;
  } else {
    return std::nullopt;
  }
  if (f.size() == kListedBatchFields) {
    // Only an update was made from a list.
    head.listedFrom = RecordNumber(f[3]);
    if (head.kind != BatchKind::kUpdate || !head.listedFrom) return std::nullopt;
  }
  head.mark = f[2][0];
  head.writtenAt = f[0];
  return head;
}

std::optional<BatchKind> BatchLineKind(const std::string& line) {
  const std::optional<BatchHead> head = ReadBatchLine(line);
  if (!head) return std::nullopt;
  return head->kind;
}

std::string BatchLine(const SYSTEMTIME& t, BatchKind kind, char mark, std::optional<int> listedFrom) {
  char time[sizeof kTimePattern + 16];
  std::snprintf(time, sizeof time, "%04u/%02u/%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  std::string line = Join({time, kind == BatchKind::kUpdate ? kUpdateWord : kUndoWord, std::string(1, mark)});
  if (kind == BatchKind::kUpdate && listedFrom && *listedFrom >= 1) line += kSeparator + std::to_string(*listedFrom);
  return line;
}

std::string WriteLine(BatchKind kind, int recordNumber, const ContactTexts& contact, unsigned char before,
                      unsigned char written) {
  // The update's mark is printable and shown as it is; what an undo writes
  // back is often a space or NUL, so it goes in hex.
  const std::string writtenText =
      kind == BatchKind::kUpdate ? std::string(1, static_cast<char>(written)) : HexByte(written);
  return Join({kWriteWord, std::to_string(recordNumber), JournalField(contact[kContactCall]),
               JournalField(contact[kContactDate]), JournalField(contact[kContactTime]), HexByte(before),
               writtenText});
}

std::string ResultLine(int recordNumber, WriteOutcome outcome) {
  const char* word = outcome == WriteOutcome::kHeld ? kHeldWord : outcome == WriteOutcome::kUnread ? kUnreadWord
                                                                                                    : kNotHeldWord;
  return Join({word, std::to_string(recordNumber)});
}

std::string LeftLine(int recordNumber, const std::string& call, std::optional<unsigned char> seen) {
  return Join({kLeftWord, std::to_string(recordNumber), JournalField(call), seen ? HexByte(*seen) : kUnreadByte});
}

std::string EndLine(int writes) { return Join({kEndWord, std::to_string(writes)}); }

int Batch::HeldCount() const {
  int held = 0;
  for (const JournaledWrite& write : writes) held += write.Held();
  return held;
}

int Batch::MayHaveBeenMadeCount() const {
  int made = 0;
  for (const JournaledWrite& write : writes) made += write.MayHaveBeenMade();
  return made;
}

CTailText::CTailText() : reader_(std::make_unique<CTailReader>()) {}
CTailText::~CTailText() = default;

void CTailText::Add(const char* bytes, std::size_t count) {
  const char* const end = bytes + count;
  while (bytes < end) {
    const std::size_t left = static_cast<std::size_t>(end - bytes);
    const char* const lineFeed = static_cast<const char*>(std::memchr(bytes, kLineFeed, left));
    const char* const stop = lineFeed != nullptr ? lineFeed : end;
    // Past the longest line only the fact is kept: a run of damage (a power
    // cut's NULs, say) may be any length.
    const std::size_t room = kLongestJournalLine + 1 - std::min(line_.size(), kLongestJournalLine + 1);
    line_.append(bytes, std::min(room, static_cast<std::size_t>(stop - bytes)));
    if (lineFeed == nullptr) return;
    EndLine(true);
    bytes = lineFeed + 1;
  }
}

JournalTail CTailText::Finish() {
  if (!line_.empty()) EndLine(false);
  return reader_->Tail();
}

void CTailText::EndLine(bool whole) {
  if (line_.size() > kLongestJournalLine) {
    reader_->OverlongLine();
  } else {
    if (!line_.empty() && line_.back() == kReturn) line_.pop_back();
    reader_->Line(line_, whole);
  }
  line_.clear();
}

JournalTail ReadTail(const std::string& text) {
  CTailText reader;
  reader.Add(text.data(), text.size());
  return reader.Finish();
}

UndoPlan PlanUndo(const JournalTail& tail) {
  UndoPlan plan;
  if (!tail.last || !tail.update) return plan;
  const Batch& last = *tail.last;
  if (last.kind == BatchKind::kUndo && last.complete) return plan;  // done: nothing left to take back
  const Batch& update = *tail.update;
  plan.mark = update.mark;
  plan.writtenAt = update.writtenAt;
  plan.listedFrom = update.listedFrom;
  // A write known not to have held left nothing to take back.
  for (const JournaledWrite& write : update.writes) {
    if (write.MayHaveBeenMade()) plan.writes.push_back(write);
  }
  plan.count = static_cast<int>(plan.writes.size());
  if (last.kind == BatchKind::kUndo) {
    plan.kind = UndoKind::kCutUndo;
    plan.count -= last.HeldCount();  // taken back already, as far as it got on record
  } else {
    plan.kind = update.complete ? UndoKind::kCompleteUpdate : UndoKind::kCutUpdate;
  }
  if (plan.count <= 0) return UndoPlan{};
  return plan;
}

std::string ShortUpdateTime(const std::string& writtenAt) {
  if (!IsBatchTime(writtenAt)) return writtenAt;
  return writtenAt.substr(kShortTimeAt, kShortTimeLength);
}

std::string UndoQuestion(const UndoPlan& plan) {
  const std::string when = ShortUpdateTime(plan.writtenAt);
  switch (plan.kind) {
    case UndoKind::kCutUpdate:
      return FormatText(msg::kUndoCutAskPattern, when.c_str(), plan.mark, plan.count);
    case UndoKind::kCutUndo:
      return FormatText(msg::kUndoFinishAskPattern, plan.count);
    default:
      return FormatText(msg::kUndoAskPattern, when.c_str(), plan.count, plan.mark);
  }
}

}  // namespace cw::journal
