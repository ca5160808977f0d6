#pragma once
// What the benchmarks share: the rows a search lists (as texts, read back
// from a list), a bare list window, process memory figures and the figures
// a bench writes. The clock, medians and files come from tests/support.
#include <windows.h>

#include <commctrl.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "support.h"

namespace cwbench {

using cwsupport::Fastest;
using cwsupport::Fixed;
using cwsupport::Median;
using cwsupport::NowMs;
using cwsupport::ProgramPath;
using cwsupport::PumpPending;
using cwsupport::ReadFileBytes;
using cwsupport::TabFields;
using cwsupport::WriteFileBytes;

inline constexpr int kColumns = 12;
inline constexpr int kColumnNo = 0;
inline constexpr int kColumnCall = 2;
inline constexpr int kColumnMode = 8;

// The rows of one search, top row first, each with its twelve cell texts.
using RowTexts = std::array<std::string, kColumns>;
using Rows = std::vector<RowTexts>;

// Registers the list view class, as the program's entry does; fails the run
// when the system refuses.
void InitCommonControlsOnce();

// Every cell text of a report list, top row first.
Rows ReadRows(HWND list);
// Sum of the lengths of all cell texts (bytes, without NULs).
std::size_t TextBytes(const Rows& rows);
// The record number a row's No text holds.
int RecordNumberOf(const RowTexts& row);

// The shape of the main dialog's list: window size, styles, font and column widths.
struct ListShape {
  RECT frame{};
  DWORD style = 0;  // without WS_CHILD and WS_VISIBLE
  DWORD exStyle = 0;
  LOGFONTA font{};
  std::vector<int> widths;
};
ListShape ShapeOf(HWND dialog, HWND list);
// One line of text and back, to hand the shape to another process.
std::string ShapeToText(const ListShape& shape);
ListShape ShapeFromText(const std::string& text);

// A top-level window holding a report list of the given shape, for the baselines.
class BareListWindow {
 public:
  explicit BareListWindow(const ListShape& shape);
  ~BareListWindow();
  BareListWindow(const BareListWindow&) = delete;
  BareListWindow& operator=(const BareListWindow&) = delete;
  HWND List() const { return list_; }

 private:
  HWND frame_ = nullptr;
  HWND list_ = nullptr;
  HFONT font_ = nullptr;
};

// The process's current and peak working set, in bytes.
struct MemoryFigures {
  std::size_t workingSet = 0;
  std::size_t peakWorkingSet = 0;
};
MemoryFigures ProcessMemory();

// What a long run must not grow: this process's committed private memory,
// open kernel handles, and GDI and USER objects.
struct ProcessCounters {
  long long privateBytes = 0;
  long long handles = 0;
  long long gdiObjects = 0;
  long long userObjects = 0;
};
ProcessCounters SampleProcessCounters();
// How the last sample read each counter: the system's own figures where it
// has them, otherwise (under Wine) a count of the objects themselves.
std::string CountersSource();
// This process's committed private memory in bytes: private bytes as Windows
// reports them (Wine's GetProcessMemoryInfo leaves PrivateUsage at 0).
long long CommittedPrivateBytes();

// The most committed private bytes seen while it lives: a thread of its own
// samples them about once a millisecond, and once more at Peak.
class CPrivateBytesPeak {
 public:
  CPrivateBytesPeak();
  ~CPrivateBytesPeak();
  CPrivateBytesPeak(const CPrivateBytesPeak&) = delete;
  CPrivateBytesPeak& operator=(const CPrivateBytesPeak&) = delete;
  long long Peak();

 private:
  static DWORD WINAPI Sample(void* peak);
  void Stop();
  std::atomic<long long> peak_{0};
  std::atomic<bool> stop_{false};
  HANDLE thread_ = nullptr;
};

// A bench's figures as data, one a line: a stable name, a TAB, the value.
// The first line says which bench wrote them. Scripts read them by name;
// scripts/bench_report.py makes the report's tables of them.
class Figures {
 public:
  explicit Figures(const char* report);
  void Number(const std::string& name, double value);
  void Count(const std::string& name, long long value);
  // A text on one line: TABs and line ends in it become spaces.
  void Text(const std::string& name, const std::string& text);
  const std::string& Lines() const { return lines_; }
  // To standard output and, unless path is empty, to that file; lines end in LF alone.
  void Write(const std::string& path) const;

 private:
  std::string lines_;
};

// Alternates which side runs first, so that neither always meets the warmer machine.
template <typename First, typename Second>
void RunBothSides(int run, First& cardwatchSide, Second& baselineSide) {
  if (run % 2 == 0) {
    cardwatchSide();
    baselineSide();
  } else {
    baselineSide();
    cardwatchSide();
  }
}

// Stops the run with a message on standard error.
[[noreturn]] void Fail(const std::string& what);

}  // namespace cwbench
