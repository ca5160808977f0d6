#pragma once
// The journal's text, apart from any file: how each line is written and how
// the last batch is read back from whatever the file holds.
//
// A batch is one update or one undo:
//   2026/12/15 19:43:07 <TAB> update <TAB> * <TAB> 1  the batch line: local time, kind, mark, and
//                                                     (an update's) the start record of the list
//                                                     it was made from; older journals lack it
//   write <TAB> 2 <TAB> JA1ABC <TAB> 11/05/02 <TAB> 12:34 <TAB> 20 <TAB> *
//                                                     before a write: record, the contact's call,
//                                                     date and time, byte 53 as read, the byte
//                                                     written (undo: in hex)
//   left <TAB> 7 <TAB> JA1XYZ <TAB> 4A                undo only: a record it leaves alone
//   held <TAB> 2   or   not held <TAB> 2   or   unread <TAB> 2
//                                                     after the writes: what each read-back saw
//                                                     (unread: the record could not be read back)
//   end <TAB> 1                                       the batch is whole: the number of writes
// Lines end in CRLF. A batch writes all its write (and left) lines before its
// first write into the log, and all its outcome lines after its last; older
// journals put each outcome line right after its write line, which reads the
// same, and older write lines name the call alone (no date and time). A batch
// without its end line (cut by a crash), or with a line that does not belong,
// is cut: any of its writes may or may not have been made.
#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contact/record_contact.h"

namespace cw::journal {

enum class BatchKind { kUpdate, kUndo };

// Two upper-case hex digits, as the journal writes a byte.
std::string HexByte(unsigned char byte);
// A record's text as a journal field: control bytes (a damaged record's),
// which would split the line or its fields, become '?'.
std::string JournalField(const std::string& text);

enum class WriteOutcome { kUnknown, kHeld, kNotHeld, kUnread };

// What a batch line says.
struct BatchHead {
  BatchKind kind = BatchKind::kUpdate;
  char mark = '\0';
  std::string writtenAt;  // local time, "2026/12/15 19:43:07"
  // The start record of the list an update was made from; none in an
  // undo's line, or in an update's from before it was written.
  std::optional<int> listedFrom;
};

// Whether a line is a batch line (without its line end), and what it says.
std::optional<BatchHead> ReadBatchLine(const std::string& line);
std::optional<BatchKind> BatchLineKind(const std::string& line);

std::string BatchLine(const SYSTEMTIME& localTime, BatchKind kind, char mark,
                      std::optional<int> listedFrom = std::nullopt);
std::string WriteLine(BatchKind kind, int recordNumber, const ContactTexts& contact, unsigned char before,
                      unsigned char written);
// What the read-back after a write saw: held, not held, or unread.
std::string ResultLine(int recordNumber, WriteOutcome outcome);
// A record an undo did not touch; unreadable: it did not read at all.
std::string LeftLine(int recordNumber, const std::string& call, std::optional<unsigned char> seen);
std::string EndLine(int writes);

// One journaled write and its outcome.
struct JournaledWrite {
  int recordNumber = 0;
  std::string call;          // as journaled (JournalField)
  // The contact's date and time as journaled; journals from before they were
  // written name the call alone (dated false).
  bool dated = false;
  std::string date;
  std::string time;
  unsigned char before = 0;  // byte 53 just before the write
  WriteOutcome outcome = WriteOutcome::kUnknown;

  bool Held() const { return outcome == WriteOutcome::kHeld; }
  // Not known to have failed: the record may hold what was written.
  bool MayHaveBeenMade() const { return outcome != WriteOutcome::kNotHeld; }
  // Whether the record must be read to tell: the batch was cut before its
  // outcome, or the read-back after the write failed.
  bool OutcomeUnknown() const { return outcome == WriteOutcome::kUnknown || outcome == WriteOutcome::kUnread; }
};

struct Batch {
  BatchKind kind = BatchKind::kUpdate;
  char mark = '\0';
  std::string writtenAt;          // as BatchHead
  std::optional<int> listedFrom;  // as BatchHead
  std::vector<JournaledWrite> writes;  // in the order of their write lines
  // Its end line came, counting its writes, each with its outcome, and no
  // line of it was damaged.
  bool complete = false;

  int HeldCount() const;
  int MayHaveBeenMadeCount() const;
};

// What the end of the journal says.
struct JournalTail {
  // The last batch; nothing when there is none, or when its batch line
  // cannot be read (bytes after the end of the batch before do not parse).
  std::optional<Batch> last;
  // The update the last batch is or takes back: the last batch itself, or,
  // when that is an undo, the update before it (with only undos between).
  std::optional<Batch> update;
};

// No line the journal writes comes near this; a longer one is damage, and
// its bytes past this are not kept.
inline constexpr std::size_t kLongestJournalLine = 4096;

class CTailReader;

// Reads the journal's text in pieces, in order, as they come from the file;
// holds the last batches and one line, however long the text. Damaged lines
// never make it fail, and never make an earlier batch the last one.
class CTailText {
 public:
  CTailText();
  ~CTailText();
  CTailText(const CTailText&) = delete;
  CTailText& operator=(const CTailText&) = delete;

  void Add(const char* bytes, std::size_t count);
  // What the text read says; the last line needs no line end.
  JournalTail Finish();

 private:
  void EndLine(bool whole);

  std::unique_ptr<CTailReader> reader_;
  std::string line_;  // the line being read, up to one byte past the longest
};

// Reads the whole of the journal's text at once, as CTailText does.
JournalTail ReadTail(const std::string& text);

// What undo offers, worked out from the end of the journal alone.
enum class UndoKind {
  kNothing,
  kCompleteUpdate,  // the writes of the last update that held
  kCutUpdate,       // the writes of a cut update that may have been made
  kCutUndo,         // finishing a cut undo: the writes of the update it took back
};
struct UndoPlan {
  UndoKind kind = UndoKind::kNothing;
  char mark = '\0';                    // the update's mark
  std::string writtenAt;               // when the update was written, as its batch line says
  std::optional<int> listedFrom;       // the start record of the list it was made from, if known
  std::vector<JournaledWrite> writes;  // the update's writes to look at
  int count = 0;                       // the number the question names
};
UndoPlan PlanUndo(const JournalTail& tail);

// The update's local time as the question names it: "12/17 21:05" of
// "2026/12/17 21:05:07".
std::string ShortUpdateTime(const std::string& writtenAt);
// The question undo asks before it takes the plan's marks back.
std::string UndoQuestion(const UndoPlan& plan);

}  // namespace cw::journal
