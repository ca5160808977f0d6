/*
 * Keeps a tab-separated text file wholly in memory and lets one byte of a record be changed on
 * disk and in memory alike. Open reads the file, then records where each record line starts;
 * Fields finds a record through that index and splits it only when asked, giving offsets into the
 * buffer rather than copies. StoreMark uses the same offsets as file positions, which works
 * because the buffer mirrors the file byte for byte. Close drops the handle, buffer and index
 * together, and Open begins with it.
 */
#include "log_store.h"

#include <climits>
#include <cstring>
#include <new>

namespace orivel_standin {
namespace {

// Large files are read in pieces of this size.
constexpr DWORD kReadChunk = 16u * 1024u * 1024u;
// Line offsets are kept in 32 bits.
constexpr ULONGLONG kLargestFile = 0xFFFFFFFFull;

// Bytes that would split the line or its fields if written as a mark.
bool BreaksLine(unsigned char mark) { return mark == '\t' || mark == '\r' || mark == '\n'; }

}  // namespace

LogStore::~LogStore() { Close(); }

void LogStore::Close() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
  writable_ = false;
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  std::vector<char>().swap(bytes_);
  std::vector<std::uint32_t>().swap(lineStarts_);
}

LogStore::OpenResult LogStore::Open(const std::string& path) {
  Close();
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  // A read-only log still reads; marks are then refused. The attribute is
  // checked here because an administrator (and Wine run as root) may write anyway.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // A file whose attributes can't be read counts as not read-only, so the open below is still
  // tried and supplies the error code.
  const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (!readOnly) {
    file_ = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  // Set before the read-only fallback, so a handle gained there leaves this false and StoreMark
  // refuses.
  writable_ = file_ != INVALID_HANDLE_VALUE;
  if (file_ == INVALID_HANDLE_VALUE && (readOnly || GetLastError() == ERROR_ACCESS_DENIED)) {
    file_ = CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
  }
  if (file_ == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return OpenResult::kMissing;
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return OpenResult::kLocked;
    return OpenResult::kFailed;
  }
  if (!ReadWhole()) {
    Close();
    return OpenResult::kFailed;
  }
  IndexLines();
  return OpenResult::kOpen;
}

bool LogStore::ReadWhole() {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file_, &size) || static_cast<ULONGLONG>(size.QuadPart) > kLargestFile) return false;
  try {
    bytes_.resize(static_cast<std::size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::size_t done = 0;
  while (done < bytes_.size()) {
    const std::size_t left = bytes_.size() - done;
    const DWORD want = left < kReadChunk ? static_cast<DWORD>(left) : kReadChunk;
    DWORD got = 0;
    // Zero bytes read means the file ended before the size taken above; without this test the loop
    // would never finish.
    if (!ReadFile(file_, bytes_.data() + done, want, &got, nullptr) || got == 0) return false;
    done += got;
  }
  return true;
}

void LogStore::IndexLines() {
  const char* const begin = bytes_.data();
  const char* const end = begin + bytes_.size();
  for (const char* line = begin; line < end;) {
    const char* newline = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
    const char* lineEnd = newline != nullptr ? newline : end;
    const bool blank = lineEnd == line || (lineEnd - line == 1 && *line == '\r');
    // The cap keeps RecordCount within an int. Skipped lines take no number: in "#x\nA\n\r\nB" the
    // starts kept are 3 and 7, so B is record 2.
    if (!blank && *line != kCommentMark && lineStarts_.size() < static_cast<std::size_t>(INT_MAX)) {
      lineStarts_.push_back(static_cast<std::uint32_t>(line - begin));
    }
    line = newline != nullptr ? newline + 1 : end;
  }
}

bool LogStore::Fields(int recordNumber, RecordFields& fields) const {
  if (recordNumber < 1 || recordNumber > RecordCount()) return false;
  const std::size_t start = lineStarts_[static_cast<std::size_t>(recordNumber) - 1];
  const char* const begin = bytes_.data();
  const char* line = begin + start;
  const char* const fileEnd = begin + bytes_.size();
  const char* newline = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(fileEnd - line)));
  const char* lineEnd = newline != nullptr ? newline : fileEnd;
  if (lineEnd > line && lineEnd[-1] == '\r') --lineEnd;

  // Clears spans left from an earlier call, so missing fields get length 0. For "AB\tC" at file
  // start, the spans are 0+2 and 3+1, and the rest sit at 4.
  fields = RecordFields{};
  const char* at = line;
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    const char* tab =
        static_cast<const char*>(std::memchr(at, kFieldSeparator, static_cast<std::size_t>(lineEnd - at)));
    const char* fieldEnd = tab != nullptr ? tab : lineEnd;
    fields[f].offset = static_cast<std::size_t>(at - begin);
    fields[f].length = static_cast<std::size_t>(fieldEnd - at);
    if (tab == nullptr) {
      // Missing trailing fields stay empty, placed at the line's end.
      for (std::size_t rest = f + 1; rest < kFieldCount; ++rest) {
        fields[rest].offset = static_cast<std::size_t>(lineEnd - begin);
      }
      break;
    }
    at = tab + 1;
  }
  return true;
}

LogStore::MarkResult LogStore::StoreMark(int recordNumber, unsigned char mark, bool flush) {
  RecordFields fields;
  if (!writable_ || BreaksLine(mark) || !Fields(recordNumber, fields)) return MarkResult::kRefused;
  const FieldSpan& qsl = fields[kQsl];
  // With only two bytes in the field, index 2 would be the separator or line end after it.
  if (qsl.length <= kReceiptMarkIndex) return MarkResult::kRefused;
  const std::size_t at = qsl.offset + kReceiptMarkIndex;

  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(at);
  DWORD written = 0;
  // The position is set each time because reading and earlier writes move it.
  if (!SetFilePointerEx(file_, position, nullptr, FILE_BEGIN) ||
      !WriteFile(file_, &mark, 1, &written, nullptr) || written != 1) {
    return MarkResult::kRefused;
  }
  if (flush) FlushFileBuffers(file_);
  // Changed only after the file took the byte. Length and line breaks stay the same, so the index
  // remains valid.
  bytes_[at] = static_cast<char>(mark);
  return MarkResult::kStored;
}

}  // namespace orivel_standin
