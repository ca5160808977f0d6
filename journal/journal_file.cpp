#include "journal/journal_file.h"

namespace cw::journal {
namespace {

constexpr char kLineEnd[] = "\r\n";

constexpr double kMsPerSecond = 1000.0;

long g_flushes = 0;
LONGLONG g_ticks = 0;

LONGLONG Ticks() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

}  // namespace

long JournalFlushCount() { return g_flushes; }

double JournalMilliseconds() {
  LARGE_INTEGER frequency{};
  if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart == 0) return 0;
  return static_cast<double>(g_ticks) * kMsPerSecond / static_cast<double>(frequency.QuadPart);
}

CJournalFile::CJournalFile() {
  // Others may read it meanwhile (a text editor); nobody else writes it.
  file_ = CreateFileA(kJournalFileName, GENERIC_READ | FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (!IsOpen()) return;
  // A journal cut short in mid-line (a crash, an editor) must not swallow
  // our next line: start it on a line of its own.
  LARGE_INTEGER size{};
  char last = '\n';
  DWORD read = 0;
  if (!GetFileSizeEx(file_, &size)) {
    last = '\0';
  } else if (size.QuadPart > 0) {
    LARGE_INTEGER at{};
    at.QuadPart = size.QuadPart - 1;
    if (!SetFilePointerEx(file_, at, nullptr, FILE_BEGIN) || !ReadFile(file_, &last, 1, &read, nullptr) || read != 1) {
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
  // Opened for appending: every write goes to the end, wherever a read left off.
  bool done = WriteFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
  if (done) {
    ++g_flushes;
    done = FlushFileBuffers(file_) != FALSE;
  }
  g_ticks += Ticks() - start;
  return done;
}

bool CJournalFile::Append(const std::vector<std::string>& lines) {
  if (!IsOpen()) return false;
  std::string bytes = lineEndOwed_ ? kLineEnd : "";
  for (const std::string& line : lines) bytes += line + kLineEnd;
  if (!WriteAll(bytes)) return false;
  lineEndOwed_ = false;
  return true;
}

std::string ReadJournal() {
  HANDLE file = CreateFileA(kJournalFileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string text;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.HighPart == 0) {
    text.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    if (!ReadFile(file, &text[0], static_cast<DWORD>(text.size()), &read, nullptr)) read = 0;
    text.resize(read);
  }
  CloseHandle(file);
  return text;
}

}  // namespace cw::journal
