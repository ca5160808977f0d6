#include "journal/journal_tail.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "journal/journal_file.h"

namespace cw::journal {
namespace {

long g_tailReads = 0;

constexpr char kLineFeed = '\n';
constexpr char kReturn = '\r';
// A batch line is a time, a kind word, a mark and (an update's) the list's
// start record: never longer than this (a CR included). Longer lines need
// not be looked at, nor kept.
constexpr std::size_t kLongestBatchLine = 48;

// Walks the journal from its end towards its start, line by line, and finds
// where the deciding batches begin.
class CBackwardScan {
 public:
  explicit CBackwardScan(CJournalSource& source, long long size) : source_(source), position_(size) {}

  // The offset from which reading forwards gives the same tail as reading
  // the whole journal; negative when the journal cannot be read or holds no
  // batch line. However far back the batch line lies, only the line being
  // passed is kept, and only while it may be a batch line.
  long long FindStart() {
    std::vector<char> block;
    // The last batch is mostly small: the first blocks are too, and grow.
    std::size_t blockBytes = kFirstTailBlockBytes;
    while (position_ > 0) {
      const std::size_t count = static_cast<std::size_t>(std::min<long long>(blockBytes, position_));
      blockBytes = std::min(blockBytes * 2, kTailBlockBytes);
      position_ -= static_cast<long long>(count);
      block.resize(count);
      if (!source_.ReadAt(position_, block.data(), count)) return -1;
      // The line being passed ends at `end` in this block (and may go on in
      // the blocks after it: lineTail_).
      std::size_t end = count;
      for (std::size_t i = count; i-- > 0;) {
        if (block[i] != kLineFeed) continue;
        if (IsDecidingBatch(block.data() + i + 1, end - i - 1, position_ + static_cast<long long>(i) + 1)) {
          return start_;
        }
        end = i;
        lineTail_.clear();
        lineTailBytes_ = 0;
        lineWhole_ = true;
      }
      // What is left begins in an earlier block.
      lineTailBytes_ += end;
      if (lineTailBytes_ <= kLongestBatchLine) {
        lineTail_.insert(0, block.data(), end);
      } else {
        lineTail_.clear();
      }
    }
    // The file's first line, which no line feed precedes, may be a batch line
    // too; either way reading starts at the earliest batch line found (none:
    // there is no batch to read).
    IsDecidingBatch(nullptr, 0, 0);
    return start_;
  }

 private:
  // Looks at the line that begins at offset `begin`: its first `count`
  // bytes, then lineTail_. A batch line is where reading may start; the
  // last update batch ends the search, an undo batch needs the update
  // before it.
  bool IsDecidingBatch(const char* bytes, std::size_t count, long long begin) {
    if (!lineWhole_ || count + lineTailBytes_ > kLongestBatchLine) return false;
    std::string line(bytes, count);
    line += lineTail_;
    if (!line.empty() && line.back() == kReturn) line.pop_back();
    const std::optional<BatchKind> kind = BatchLineKind(line);
    if (!kind) return false;
    start_ = begin;
    return *kind == BatchKind::kUpdate;
  }

  CJournalSource& source_;
  long long position_;  // bytes from here to the end have been scanned
  // The bytes of the line being passed that lie in the blocks already read,
  // while it is short enough to be a batch line, and how many there are.
  std::string lineTail_;
  std::size_t lineTailBytes_ = 0;
  // The line being passed has its line feed (the journal's last line may not).
  bool lineWhole_ = false;
  long long start_ = -1;
};

class CJournalFileSource : public CJournalSource {
 public:
  explicit CJournalFileSource(const std::string& path)
      : file_(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~CJournalFileSource() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  CJournalFileSource(const CJournalFileSource&) = delete;
  CJournalFileSource& operator=(const CJournalFileSource&) = delete;

  long long Size() override {
    LARGE_INTEGER size{};
    if (file_ == INVALID_HANDLE_VALUE || !GetFileSizeEx(file_, &size)) return -1;
    return size.QuadPart;
  }

  bool ReadAt(long long offset, char* into, std::size_t count) override {
    LARGE_INTEGER at{};
    at.QuadPart = offset;
    if (!SetFilePointerEx(file_, at, nullptr, FILE_BEGIN)) return false;
    while (count > 0) {
      DWORD read = 0;
      const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(count, kTailBlockBytes));
      if (!ReadFile(file_, into, ask, &read, nullptr) || read == 0) return false;
      into += read;
      count -= read;
    }
    return true;
  }

 private:
  HANDLE file_;
};

}  // namespace

long JournalTailReadCount() { return g_tailReads; }

JournalTail ReadTailFrom(CJournalSource& source) {
  const long long size = source.Size();
  if (size <= 0) return {};
  const long long start = CBackwardScan(source, size).FindStart();
  if (start < 0) return {};
  // Forwards in blocks: whatever damage follows the deciding batches (a
  // power cut's NULs, say) passes through, and only they are kept.
  CTailText text;
  std::vector<char> block(static_cast<std::size_t>(std::min<long long>(kTailBlockBytes, size - start)));
  for (long long at = start; at < size;) {
    const std::size_t count = static_cast<std::size_t>(std::min<long long>(kTailBlockBytes, size - at));
    if (!source.ReadAt(at, block.data(), count)) return {};
    text.Add(block.data(), count);
    at += static_cast<long long>(count);
  }
  return text.Finish();
}

JournalTail ReadJournalTail(const std::string& logFolder) {
  ++g_tailReads;
  CJournalFileSource file(JournalPath(logFolder));
  return ReadTailFrom(file);
}

}  // namespace cw::journal
