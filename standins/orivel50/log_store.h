#pragma once
// The stand-in's log file: Shift-JIS text, one record per line, eleven
// TAB-separated fields. The whole file is read once at open and indexed by
// line, so any record is found at once; a receipt mark is patched into the
// file in place, one byte.
#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orivel_standin {

// The fields of a line, in file order.
enum Field : std::size_t {
  kCall, kDate, kTime, kCode, kQsl, kHis, kMy, kFreq, kMode, kName, kQth, kFieldCount
};

// Where a field's bytes lie in the file (a missing field is empty).
struct FieldSpan {
  std::size_t offset = 0;
  std::size_t length = 0;
};
using RecordFields = std::array<FieldSpan, kFieldCount>;

// Lines starting with this byte are comments, not records.
inline constexpr char kCommentMark = '#';
inline constexpr char kFieldSeparator = '\t';
// The receipt mark is the third byte of the QSL field.
inline constexpr std::size_t kReceiptMarkIndex = 2;

class LogStore {
 public:
  enum class OpenResult { kOpen, kMissing, kLocked, kFailed };
  enum class MarkResult { kStored, kRefused };

  LogStore() = default;
  ~LogStore();
  LogStore(const LogStore&) = delete;
  LogStore& operator=(const LogStore&) = delete;

  // Opens the file (sharing reading and writing), reads and indexes it.
  OpenResult Open(const std::string& path);
  void Close();

  int RecordCount() const { return static_cast<int>(lineStarts_.size()); }
  // Splits record n (1..RecordCount) into its fields; false when out of range.
  bool Fields(int recordNumber, RecordFields& fields) const;
  const char* Bytes() const { return bytes_.data(); }

  // Stores the mark as the third byte of record n's QSL field, in the file
  // (one byte, flushed when flush says so) and in memory.
  MarkResult StoreMark(int recordNumber, unsigned char mark, bool flush);

 private:
  bool ReadWhole();
  void IndexLines();

  HANDLE file_ = INVALID_HANDLE_VALUE;
  bool writable_ = false;
  std::vector<char> bytes_;
  std::vector<std::uint32_t> lineStarts_;
};

}  // namespace orivel_standin
