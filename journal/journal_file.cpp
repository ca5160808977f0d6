/*
 * Appends groups of lines durably to one file per log folder and reports when that file has
 * changed. The constructor opens the file and looks at its last byte, Append joins the lines into
 * one buffer, and WriteAll seeks to the end, writes through the replaceable g_writer and flushes.
 * A caller that wants to undo a failed Append must take Length before it and hand that value to
 * CutBackTo. The writer and the flush and time counters are shared by the whole process and have
 * no locking.
 */
#include "journal/journal_file.h"

#include "hostlog/library_place.h"

namespace cw::journal {
namespace {

constexpr char kLineEnd[] = "\r\n";

constexpr double kMsPerSecond = 1000.0;

long g_flushes = 0;
LONGLONG g_ticks = 0;

BOOL WriteToFile(HANDLE file, const void* bytes, DWORD count, DWORD* written) {
  return WriteFile(file, bytes, count, written, nullptr);
}
JournalWriter g_writer = WriteToFile;

bool SeekTo(HANDLE file, LONGLONG offset, DWORD from) {
  LARGE_INTEGER at{};
  at.QuadPart = offset;
  return SetFilePointerEx(file, at, nullptr, from) != FALSE;
}

LONGLONG Ticks() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

}  // namespace

long JournalFlushCount() { return g_flushes; }

// Ticks are summed raw and converted only here: 50,000 ticks at 10,000,000 per second give 5 ms.
double JournalMilliseconds() {
  LARGE_INTEGER frequency{};
  if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart == 0) return 0;
  return static_cast<double>(g_ticks) * kMsPerSecond / static_cast<double>(frequency.QuadPart);
}

JournalWriter SetJournalWriter(JournalWriter writer) {
  const JournalWriter previous = g_writer;
  // g_writer is never null, so WriteAll calls it unchecked.
  g_writer = writer ? writer : WriteToFile;
  return previous;
}

std::string JournalPath(const std::string& logFolder) { return PathInFolder(logFolder, kJournalFileName); }

JournalStamp StampOfJournal(const std::string& logFolder) {
  JournalStamp stamp;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(JournalPath(logFolder).c_str(), GetFileExInfoStandard, &data)) return stamp;
  constexpr int kHighShift = 32;
  stamp.exists = true;
  // Widened before the shift, since shifting a 32-bit DWORD by 32 is undefined; high 1 and low 0
  // give 4294967296.
  stamp.bytes = (static_cast<unsigned long long>(data.nFileSizeHigh) << kHighShift) | data.nFileSizeLow;
  stamp.writtenAt = (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << kHighShift) |
                    data.ftLastWriteTime.dwLowDateTime;
  return stamp;
}

CJournalFile::CJournalFile(const std::string& logFolder) {
  // Others may read it meanwhile (a text editor); nobody else writes it.
  // Write access, not append only: a failed write is cut back off.
  file_ = CreateFileA(JournalPath(logFolder).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (!IsOpen()) return;
  // A journal cut short in mid-line (a crash, an editor) must not swallow
  // our next line: start it on a line of its own.
  LARGE_INTEGER size{};
  // An empty file keeps this value and so owes no line end. When the size or last byte cannot be
  // read, '\0' makes one owed: at worst a blank line, which the tail reader skips.
  char last = '\n';
  DWORD read = 0;
  if (!GetFileSizeEx(file_, &size)) {
    last = '\0';
  } else if (size.QuadPart > 0) {
    if (!SeekTo(file_, size.QuadPart - 1, FILE_BEGIN) || !ReadFile(file_, &last, 1, &read, nullptr) || read != 1) {
      last = '\0';
    }
  }
  lineEndOwed_ = last != '\n';
}

CJournalFile::~CJournalFile() {
  if (IsOpen()) CloseHandle(file_);
}

bool CJournalFile::WriteAll(const std::string& bytes) {
  const LONGLONG start = Ticks();
  DWORD written = 0;
  // Every write goes to the end, wherever a read or a cut left off.
  bool done = SeekTo(file_, 0, FILE_END) &&
              g_writer(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &written) && written == bytes.size();
  if (done) {
    ++g_flushes;
    done = FlushFileBuffers(file_) != FALSE;
  }
  // Failed writes count towards the time too, but only a full write reaches the flush and its
  // count.
  g_ticks += Ticks() - start;
  return done;
}

bool CJournalFile::Append(const std::vector<std::string>& lines) {
  if (!IsOpen()) return false;
  std::string bytes = lineEndOwed_ ? kLineEnd : "";
  for (const std::string& line : lines) bytes += line + kLineEnd;
  if (!WriteAll(bytes)) return false;
  // Cleared only after success, so an Append retried after a cut still begins with the owed line
  // end.
  lineEndOwed_ = false;
  return true;
}

long long CJournalFile::Length() const {
  LARGE_INTEGER size{};
  if (!IsOpen() || !GetFileSizeEx(file_, &size)) return -1;
  return size.QuadPart;
}

bool CJournalFile::CutBackTo(long long length) {
  if (!IsOpen() || length < 0) return false;
  // SetEndOfFile cuts at the file pointer, so the seek must come first.
  return SeekTo(file_, length, FILE_BEGIN) && SetEndOfFile(file_) && FlushFileBuffers(file_);
}

}  // namespace cw::journal
