#pragma once
// Shared helpers of the test programs: a scratch folder made current, files,
// the built stand-ins, captured message boxes and the stand-in log format.
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "hostlog/library_place.h"
#include "support.h"

namespace cwtest {

// The folder that holds the built programs and orivel50.dll (bin/).
std::string BinDir();
// Full path of a file in BinDir(), e.g. BinPath("orivel50.dll").
std::string BinPath(const std::string& name);

using cwsupport::ReadFileBytes;
using cwsupport::WriteFileBytes;
bool FileExists(const std::string& path);
std::vector<std::string> ReadLines(const std::string& path);
// The TAB-separated fields of a line of the stand-in's log.
inline std::vector<std::string> LogFields(const std::string& line) { return cwsupport::TabFields(line); }

// A fresh folder under the temp folder, made the current folder for the
// test's life (the files a test writes by bare name land there, and a
// bare-name library load finds a copy there); the previous current folder is
// restored and the folder removed at the end.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "\\" + name; }
  // ORIVEL's folder here: the log's folder and the library's both.
  cw::OrivelFolder Orivel() const { return cw::OrivelFolder{path_, path_}; }
  // Copies a built file (default: the stand-in library) into the folder.
  void CopyFromBin(const std::string& name = "orivel50.dll", const std::string& as = "");

 private:
  std::string path_;
  std::string previous_;
};

// One log record in the stand-in's terms (texts in Shift-JIS bytes).
struct LogLine {
  std::string call, date, time, code, qsl, his, my, freq, mode, name, qth;
};
// The stand-in's log line: the eleven fields joined by tabs.
std::string FormatLogLine(const LogLine& r);
// Writes orivel.ovd in the current folder (or at path) from the records.
void WriteLog(const std::vector<LogLine>& records, const std::string& path = "orivel.ovd");
// A plain record: call sign, QSL status, the rest filled in.
LogLine Contact(const std::string& call, const std::string& qsl);

// A text of `length` bytes holding byte values rising from `first` (wrapping
// after 0xFF), without NUL or the space that would end it, whose last byte is
// 0x81: half a double-byte character. EveryByteText(0x01, 255) holds every value.
std::string EveryByteText(unsigned first, std::size_t length);

// The stand-in's control file (orivel.ctl in the current folder); the count
// of opens that fail_open refers to starts anew.
void WriteControl(const std::string& lines);
// Turns the stand-in's call trace on into orivel.trace and returns its lines.
void EnableTrace();
std::vector<std::string> TraceLines();
// The trace's call names alone ("attach", "OrivelOpen", ...): the order of
// calls without the addresses, which differ from run to run.
std::vector<std::string> TraceCalls();
// The full paths the trace's loads name ("attach <path>"), in order: which
// copy of the library each load took.
std::vector<std::string> TraceLoadedPaths(const std::string& tracePath = "orivel.trace");
// A path as the system compares paths: without regard to case (upper-cased).
std::string FoldedPath(std::string path);
// The trace's receipt writes as "<record> 0x<mark> -> stored|refused", in order.
std::vector<std::string> TraceWrites();

// Undo's question of the journal's last update, as the operator reads it:
// when the update was written (its batch line's local time, "12/17 21:05"),
// the count and its mark; cut: the question of an update cut short.
std::string UndoQuestion(const std::string& journalPath, int count, bool cut = false);

// Settings files as an operator's editor or a damaged disk may leave them:
// signs, huge numbers, binary bytes, a section or key given twice, a
// megabyte of garbage. The same table serves the store's tests and start-up's.
struct SettingsFileCase {
  const char* name;
  std::string bytes;
};
std::vector<SettingsFileCase> HandEditedSettingsFiles();
// Names the case in test listings.
inline void PrintTo(const SettingsFileCase& c, std::ostream* os) { *os << c.name; }

// The clipboard's text as CF_TEXT and as CF_UNICODETEXT, up to its NUL;
// empty when the clipboard holds none.
std::string ClipboardText();
std::wstring ClipboardUnicodeText();

// Captures message boxes shown through cw::ShowMessage, and questions asked
// through cw::AskYesNo, in the order shown, while alive.
class MessageCapture {
 public:
  MessageCapture();
  ~MessageCapture();
  const std::vector<std::string>& Texts() const;
  void Clear();
  // What every question is answered (IDYES or IDNO); IDNO at first.
  void AnswerQuestions(int answer);
};

// Counts the waits for helper threads (cw::WaitForHelperThread) while alive,
// and those that found the thread at any priority but normal at the moment
// the wait began: such a wait may stall for seconds on a busy machine.
class HelperWaitCount {
 public:
  HelperWaitCount();
  ~HelperWaitCount();
  HelperWaitCount(const HelperWaitCount&) = delete;
  HelperWaitCount& operator=(const HelperWaitCount&) = delete;
  int Waits() const;
  int WaitsBelowNormal() const;
};

}  // namespace cwtest

namespace cwtest {
// A writable copy of the text in memory below 4 GB, so that a record's 32-bit
// address field can point at it in the 64-bit test bed too. Lives until exit.
char* LowText(const std::string& text);
}  // namespace cwtest
