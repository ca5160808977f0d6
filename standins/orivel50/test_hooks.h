#pragma once
// Hooks for tests, set by the control file orivel.ctl in the current folder
// (re-read at every open and when the library is loaded): a call trace,
// switches that make opens, reads or writes fail, and switches that make
// records look as a damaged log gives them.
#include <string>
#include <vector>

namespace orivel_standin {

// A list of 1-based numbers, or every number.
struct NumberSet {
  bool all = false;
  std::vector<long> numbers;
  bool Contains(long n) const;
};

struct TestHooks {
  std::string tracePath;   // full path; empty: no trace
  NumberSet failOpens;     // ordinals of OrivelOpen calls in this process
  long failReadFrom = 0;   // records from here on do not read; 0: none
  NumberSet refuseWrites;  // record numbers whose marks are refused
  // Record numbers that no longer read once a mark was stored in them through
  // the same open log: the read-back right after a write fails.
  NumberSet failReadAfterWrite;
  // Records read as a damaged log gives them (odd_records.h).
  NumberSet zeroAddress;   // the five address fields hold 0
  NumberSet unterminated;  // the texts in the record fill their fields, no NUL
  NumberSet longTexts;     // the addressed texts run to thousands of bytes
  NumberSet everyByte;     // the texts hold bytes of every value
  // Marks go to the disk with each write (as ORIVEL may), or are left to the
  // system's cache.
  bool flushWrites = true;
  // Calls of one open log that stop for good, so that a test can kill the
  // caller exactly there (0: none): the k-th mark before it is stored or
  // after, the k-th read after it filled the record.
  // Each ORV_readv waits this long after it filled the record (0: none), so
  // that a walk lasts as long as a test needs whatever the machine's speed.
  long readWaitMs = 0;
  long pauseBeforeWrite = 0;
  long pauseAfterWrite = 0;
  long pauseAfterRead = 0;
};

// The file a paused call creates in the current folder before it stops.
inline constexpr char kPausedFile[] = "orivel.paused";

// Creates kPausedFile and never returns: the caller is to be killed (after
// two minutes it ends its process itself).
[[noreturn]] void PauseForGood();

// Reads orivel.ctl of the current folder; no file means no hooks.
TestHooks ReadTestHooks();

// Counts this call among the process's OrivelOpen calls and returns its
// ordinal (1 for the first). The count outlives the library's unloading.
long NextOpenOrdinal();

// Whether calls are traced: the hot paths skip building their lines otherwise.
inline bool Tracing(const TestHooks& hooks) { return !hooks.tracePath.empty(); }

// Appends one line to the trace file, if there is one; never fails.
void Trace(const TestHooks& hooks, const std::string& line);

// An address as the trace writes it: 0x and at least 8 upper-case hex digits.
std::string TraceAddress(const void* address);

}  // namespace orivel_standin
