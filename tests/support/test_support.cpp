/*
 * Sets up a test's surroundings and reads back what the tested code did. ScratchFolder switches
 * the current folder, and the log, control and trace helpers use bare file names by default, so it
 * has to be constructed before they are called. MessageCapture and HelperWaitCount install hooks
 * that collect into variables shared by the whole process; their constructors reset these and
 * their destructors remove the hooks, so only one of each should be alive at a time.
 */
#include "test_support.h"

#include <cstdio>
#include <sstream>

#include "framework/helper_thread.h"
#include "framework/message_box.h"

namespace cwtest {

std::string BinDir() {
  std::string dir = cwsupport::ProgramPath();
  dir.erase(dir.find_last_of('\\'));          // bin\tests
  return dir.substr(0, dir.find_last_of('\\'));  // bin
}

std::string BinPath(const std::string& name) { return BinDir() + "\\" + name; }

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFileBytes(path));
  std::string line;
  while (std::getline(in, line)) {
    // The bytes are read untranslated, so a CRLF line still carries its CR here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

namespace {
void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      // Following these two entries would recurse into the same folder or climb out of it.
      if (name == "." || name == "..") continue;
      std::string full = dir + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(full);
      } else {
        // DeleteFileA refuses a read-only file, so the attribute is cleared first.
        SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(full.c_str());
      }
    } while (FindNextFileA(h, &found));
    FindClose(h);
  }
  // Only an empty folder can be removed, so this comes after the contents are gone and the search
  // handle is closed.
  RemoveDirectoryA(dir.c_str());
}
}  // namespace

ScratchFolder::ScratchFolder() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  static unsigned serial = 0;
  for (;;) {
    char name[MAX_PATH];
    std::snprintf(name, sizeof name, "%scwtest-%lu-%u", temp, GetCurrentProcessId(), ++serial);
    // Creation fails when the name is already there, for instance left by an earlier process with
    // the same id; the next serial is then tried.
    if (CreateDirectoryA(name, nullptr)) {
      path_ = name;
      break;
    }
  }
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  previous_ = current;
  SetCurrentDirectoryA(path_.c_str());
}

ScratchFolder::~ScratchFolder() {
  // Windows does not remove a folder that is a process's current one, so the previous folder is
  // restored before the tree is deleted.
  SetCurrentDirectoryA(previous_.c_str());
  RemoveTree(path_);
}

void ScratchFolder::CopyFromBin(const std::string& name, const std::string& as) {
  // Without a new name the part after the last backslash is used; with no backslash, npos + 1
  // wraps to 0 and the whole name stays. An existing copy is overwritten.
  CopyFileA(BinPath(name).c_str(), File(as.empty() ? name.substr(name.find_last_of('\\') + 1) : as).c_str(),
            FALSE);
}

std::string FormatLogLine(const LogLine& r) {
  const std::string* fields[] = {&r.call, &r.date, &r.time, &r.code, &r.qsl, &r.his,
                                 &r.my,   &r.freq, &r.mode, &r.name, &r.qth};
  std::string line;
  for (const std::string* f : fields) {
    // Comparing pointers keeps the tab after an empty call, when line is still empty at the second
    // field; the line thus has eleven fields whatever is blank.
    if (!line.empty() || f != fields[0]) line += '\t';
    line += *f;
  }
  return line;
}

void WriteLog(const std::vector<LogLine>& records, const std::string& path) {
  std::string text;
  for (const LogLine& r : records) text += FormatLogLine(r) + "\r\n";
  WriteFileBytes(path, text);
}

LogLine Contact(const std::string& call, const std::string& qsl) {
  return LogLine{call, "26/12/01", "1230", "100110", qsl, "599", "599", "7", "CW", "TARO", "TOKYO"};
}

std::vector<SettingsFileCase> HandEditedSettingsFiles() {
  constexpr std::size_t kGarbageBytes = 1024 * 1024;
  // Bytes from a fixed linear congruential sequence: the same garbage every run.
  std::string garbage(kGarbageBytes, '\0');
  unsigned state = 12345;
  for (char& byte : garbage) {
    state = state * 1103515245u + 12345u;
    // Takes bits 16 to 23, because the low bits of such a sequence repeat after short periods.
    byte = static_cast<char>(state >> 16);
  }
  const std::string section = "[Aplication]\r\n";
  // Control bytes, a NUL inside a value and inside a key, half a double-byte
  // character, an end-of-file mark.
  static const char kBinary[] =
      "COLUMN0=\x01\x02\xFF\r\nCOLUMN1=12\0" "34\r\nCOLUMN2=\x81\r\nCOLUMN3=5\x82\xA0\r\n"
      "COL\0UMN4=9\r\n\x1A\r\nCOLUMN5=60\r\n";
  // BinaryBytes passes its length because the text holds NULs; the 1 taken off is the literal's
  // own terminator.
  return {
      {"Signs", section + "COLUMN0=+50\r\nCOLUMN1=-20\r\nCOLUMN2= -7\r\nCOLUMN3=+-4\r\nCOLUMN4=--4\r\nCOLUMN5=- 3\r\n"},
      {"HugeNumbers", section + "COLUMN0=2147483647\r\nCOLUMN1=2147483648\r\nCOLUMN2=99999999999999999999\r\n"
                                "COLUMN3=-2147483649\r\nCOLUMN4=4294967296\r\nCOLUMN5=" + std::string(300, '9') + "\r\n"},
      {"BinaryBytes", section + std::string(kBinary, sizeof kBinary - 1)},
      {"SectionTwice", section + "COLUMN0=10\r\n[List]\r\nSTOP=1\r\n" + section + "COLUMN0=20\r\nCOLUMN1=30\r\n"},
      {"KeyTwice", section + "COLUMN2=150\r\nCOLUMN2=160\r\n"},
      {"MegabyteOfGarbage", garbage},
      {"GarbageThenSettings", garbage + "\r\n" + section + "COLUMN2=150\r\n"},
      {"OneHugeLine", section + "COLUMN2=" + std::string(kGarbageBytes, '7') + "\r\nCOLUMN3=80\r\n"},
  };
}

// With first 0x01 and length 255 the loop adds the 254 values from 1 to 0xFF except the space, and
// the half character makes 255. After 0xFF the step gives 255 % 255 + 1 = 1, so wrapping skips 0;
// first itself has to be 1 or more.
std::string EveryByteText(unsigned first, std::size_t length) {
  constexpr unsigned kLastValue = 0xFF;
  constexpr char kHalfCharacter = '\x81';
  std::string text;
  if (length == 0) return text;
  for (unsigned value = first; text.size() + 1 < length; value = value % kLastValue + 1) {
    if (value != ' ') text += static_cast<char>(value);
  }
  return text + kHalfCharacter;
}

void WriteControl(const std::string& lines) {
  WriteFileBytes("orivel.ctl", lines);
  // "The Nth open" counts from here: the stand-in keeps its count in the process environment.
  SetEnvironmentVariableA("ORIVEL_STANDIN_OPENS", nullptr);
}

// Keeps the control lines already there, which have to end in a line break so that the trace
// setting gets its own line. If one is present, neither the file nor the count of opens is
// touched.
void EnableTrace() {
  std::string control = ReadFileBytes("orivel.ctl");
  if (control.find("trace=") == std::string::npos) WriteControl(control + "trace=orivel.trace\r\n");
}

std::vector<std::string> TraceLines() { return ReadLines("orivel.trace"); }

std::vector<std::string> TraceWrites() {
  // The prefix is 8 characters long, so the search for the next space starts at the context and
  // the rest is kept: "QSL_Rcv 0012 5 0x2A -> stored" gives "5 0x2A -> stored".
  constexpr char kWriteCall[] = "QSL_Rcv ";
  std::vector<std::string> writes;
  for (const std::string& line : TraceLines()) {
    // "QSL_Rcv <context> <record> ...": the context's address differs from run to run.
    if (line.rfind(kWriteCall, 0) == 0) writes.push_back(line.substr(line.find(' ', sizeof kWriteCall - 1) + 1));
  }
  return writes;
}

std::vector<std::string> TraceLoadedPaths(const std::string& tracePath) {
  constexpr char kAttach[] = "attach ";
  std::vector<std::string> paths;
  for (const std::string& line : ReadLines(tracePath)) {
    if (line.rfind(kAttach, 0) == 0) paths.push_back(line.substr(sizeof kAttach - 1));
  }
  return paths;
}

std::string FoldedPath(std::string path) {
  CharUpperBuffA(path.data(), static_cast<DWORD>(path.size()));
  return path;
}

std::vector<std::string> TraceCalls() {
  std::vector<std::string> calls;
  // A line without a space is kept whole, since find then returns npos.
  for (const std::string& line : TraceLines()) calls.push_back(line.substr(0, line.find(' ')));
  return calls;
}

namespace {
std::vector<std::string> g_captured;
int g_answer = IDNO;
int CaptureSink(HWND, const char* text) {
  g_captured.push_back(text);
  return IDOK;
}
int AnswerSink(HWND, const char* text) {
  // The text is recorded before the answer is given, so questions and plain messages share one
  // list in the order shown.
  g_captured.push_back(text);
  return g_answer;
}
}  // namespace

MessageCapture::MessageCapture() {
  g_captured.clear();
  g_answer = IDNO;
  cw::SetMessageSink(CaptureSink);
  cw::SetQuestionSink(AnswerSink);
}
MessageCapture::~MessageCapture() {
  cw::SetMessageSink(nullptr);
  cw::SetQuestionSink(nullptr);
}
const std::vector<std::string>& MessageCapture::Texts() const { return g_captured; }
// Drops the texts only; an answer set by AnswerQuestions stays in force.
void MessageCapture::Clear() { g_captured.clear(); }
void MessageCapture::AnswerQuestions(int answer) { g_answer = answer; }

namespace {

int g_helperWaits = 0;
int g_helperWaitsBelowNormal = 0;

void NoteHelperWait(HANDLE thread) {
  ++g_helperWaits;
  // A priority that cannot be read counts as wrong too.
  if (GetThreadPriority(thread) != THREAD_PRIORITY_NORMAL) ++g_helperWaitsBelowNormal;
}

}  // namespace

HelperWaitCount::HelperWaitCount() {
  // The counts are zeroed before the watcher goes in, so waits of an earlier test are not
  // included.
  g_helperWaits = 0;
  g_helperWaitsBelowNormal = 0;
  cw::SetHelperWaitWatcher(&NoteHelperWait);
}
HelperWaitCount::~HelperWaitCount() { cw::SetHelperWaitWatcher(nullptr); }
int HelperWaitCount::Waits() const { return g_helperWaits; }
int HelperWaitCount::WaitsBelowNormal() const { return g_helperWaitsBelowNormal; }

}  // namespace cwtest

namespace cwtest {
namespace {
constexpr SIZE_T kArenaSize = 1 << 20;
constexpr ULONG_PTR kArenaProbeStart = 0x20000000;
constexpr ULONG_PTR kArenaProbeStep = 0x10000;
constexpr ULONG_PTR kAddressLimit = 0xFFFF0000;

// Reserves the arena once, at the first free place from kArenaProbeStart upward. VirtualAlloc
// returns null when a range is taken, and the next address is tried. The step equals the 64 KB
// granularity of reservations, as a finer one would be rounded down to the same place; the limit
// keeps the whole block below 4 GB.
char* LowArena() {
  static char* arena = [] {
    for (ULONG_PTR at = kArenaProbeStart; at + kArenaSize < kAddressLimit; at += kArenaProbeStep) {
      void* block = VirtualAlloc(reinterpret_cast<void*>(at), kArenaSize, MEM_RESERVE | MEM_COMMIT,
                                 PAGE_READWRITE);
      if (block) return static_cast<char*>(block);
    }
    return static_cast<char*>(nullptr);
  }();
  return arena;
}
}  // namespace

// Texts are laid end to end and never freed: "JA1ABC" takes 7 bytes with its NUL and the next text
// starts right behind it. All texts of a process together have to fit in kArenaSize.
char* LowText(const std::string& text) {
  static SIZE_T used = 0;
  char* at = LowArena() + used;
  used += text.size() + 1;
  memcpy(at, text.c_str(), text.size() + 1);
  return at;
}
namespace {

template <typename Char>
std::basic_string<Char> ClipboardTextAs(UINT format) {
  std::basic_string<Char> text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(format)) {
    if (const auto* chars = static_cast<const Char*>(GlobalLock(data))) {
      // Copied while the memory is locked; the handle stays the clipboard's, so it is unlocked but
      // not freed.
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace

std::string ClipboardText() { return ClipboardTextAs<char>(CF_TEXT); }
std::wstring ClipboardUnicodeText() { return ClipboardTextAs<wchar_t>(CF_UNICODETEXT); }

std::string UndoQuestion(const std::string& journalPath, int count, bool cut) {
  // "2026/12/17 21:05:07<TAB>update<TAB>*", perhaps with the list's start record after it.
  constexpr std::size_t kKindAt = 19;
  constexpr std::size_t kMarkAt = 27;
  std::string when;
  char mark = '?';
  for (const std::string& line : ReadLines(journalPath)) {
    // The time fills positions 0 to 18, the 8 characters of the kind follow at 19 and the mark
    // stands at 27; the size test makes sure that position exists. Later matches overwrite earlier
    // ones, so the last update wins. With no match the time stays empty and the mark is '?'.
    if (line.size() > kMarkAt && line.compare(kKindAt, 8, "\tupdate\t") == 0) {
      // Skips the year and drops the seconds: "2026/12/17 21:05:07" gives "12/17 21:05".
      when = line.substr(5, 11);
      mark = line[kMarkAt];
    }
  }
  const std::string number = std::to_string(count);
  if (cut) {
    return "前回の更新（" + when + "、マーク" + mark + "）は途中で終わっています。書き込まれた可能性のある" + number +
           "個の受領マークを取り消しますか";
  }
  return when + " に書き込んだ" + number + "個の受領マーク（" + mark + "）を取り消しますか";
}

}  // namespace cwtest
