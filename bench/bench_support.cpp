/*
 * Gives the benchmarks a bare list window shaped like the dialog's, readings of the process's
 * memory and objects, and an accumulator that prints figures line by line. A shape travels from
 * ShapeOf through ShapeToText and ShapeFromText into BareListWindow, so these must agree on the
 * field order and on what an empty font means. SampleProcessCounters chooses a source for its
 * counters and leaves the wording in g_countersSource, where CountersSource finds it afterwards.
 * Failures that would spoil a run go to Fail, which exits the process, so callers get no error
 * code to check.
 */
#include "bench_support.h"

#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "framework/list_view.h"
#include "qsllist/row_text.h"

namespace cwbench {
namespace {

constexpr char kFrameClass[] = "CardWatchBenchFrame";

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The static local runs the registration on the first call and keeps its result, so building a
// second window does not register the class name again, which would fail.
void RegisterFrameClass() {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A window class takes a system colour as its index plus one, cast to a brush handle.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kFrameClass;
    return RegisterClassA(&wc) != 0;
  }();
  if (!registered) Fail("cannot register the baseline window class");
}

}  // namespace

void InitCommonControlsOnce() {
  if (!cwsupport::InitListViewClass()) Fail("InitCommonControlsEx failed");
}

Rows ReadRows(HWND list) {
  cw::CListView view(list);
  const int count = view.GetItemCount();
  Rows rows(static_cast<std::size_t>(count));
  for (int row = 0; row < count; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = view.GetItemText(row, column);
    }
  }
  return rows;
}

std::size_t TextBytes(const Rows& rows) {
  std::size_t bytes = 0;
  for (const RowTexts& row : rows) {
    for (const std::string& text : row) bytes += text.size();
  }
  return bytes;
}

int RecordNumberOf(const RowTexts& row) {
  return static_cast<int>(cw::ParseLeadingNumber(row[kColumnNo].c_str()));
}

// A list that reports no font leaves shape.font all zero. Its empty face name then tells
// BareListWindow to make no font and keep the control's default.
ListShape ShapeOf(HWND dialog, HWND list) {
  ListShape shape;
  GetWindowRect(dialog, &shape.frame);
  // Leaves the two bits out because BareListWindow adds them itself when it creates its list.
  shape.style = static_cast<DWORD>(GetWindowLongA(list, GWL_STYLE)) & ~static_cast<DWORD>(WS_CHILD | WS_VISIBLE);
  shape.exStyle = ListView_GetExtendedListViewStyle(list);
  const HFONT font = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0));
  if (font == nullptr || GetObjectA(font, sizeof shape.font, &shape.font) != sizeof shape.font) shape.font = LOGFONTA{};
  for (int column = 0; column < kColumns; ++column) shape.widths.push_back(ListView_GetColumnWidth(list, column));
  return shape;
}

// Writes space-separated fields in the order ShapeFromText reads them: the four frame edges,
// style, extended style, font, widths. The widths come last because their number is not written;
// the end of the text ends them.
std::string ShapeToText(const ListShape& shape) {
  std::string text = std::to_string(shape.frame.left) + ' ' + std::to_string(shape.frame.top) + ' ' +
                     std::to_string(shape.frame.right) + ' ' + std::to_string(shape.frame.bottom) + ' ' +
                     std::to_string(shape.style) + ' ' + std::to_string(shape.exStyle) + ' ';
  // The font as the hex of its bytes: its face name may hold spaces and double-byte characters.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&shape.font);
  // Two hex digits and the closing NUL.
  char hex[3];
  for (std::size_t i = 0; i < sizeof shape.font; ++i) {
    std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
    text += hex;
  }
  for (int width : shape.widths) text += ' ' + std::to_string(width);
  return text;
}

// Fields that are missing from a short text keep their zero defaults, and no error is reported.
ListShape ShapeFromText(const std::string& text) {
  ListShape shape;
  std::istringstream in(text);
  std::string fontHex;
  in >> shape.frame.left >> shape.frame.top >> shape.frame.right >> shape.frame.bottom >> shape.style >>
      shape.exStyle >> fontHex;
  // The font is taken whole or not at all: a LOGFONTA of 60 bytes needs exactly 120 digits. Any
  // other length leaves it zeroed, which means no font.
  if (fontHex.size() == 2 * sizeof shape.font) {
    auto* bytes = reinterpret_cast<unsigned char*>(&shape.font);
    for (std::size_t i = 0; i < sizeof shape.font; ++i) {
      // Byte i comes from digits 2i and 2i+1, so byte 3 is read from positions 6 and 7.
      bytes[i] = static_cast<unsigned char>(std::stoul(fontHex.substr(2 * i, 2), nullptr, 16));
    }
  }
  int width;
  while (in >> width) shape.widths.push_back(width);
  return shape;
}

// The frame must exist first, because the list is its child and takes its size from the client
// area. Font and extended styles are set before the columns go in, and the final pump lets the
// queued creation and paint messages run before a caller starts timing.
BareListWindow::BareListWindow(const ListShape& shape) {
  RegisterFrameClass();
  const RECT& frame = shape.frame;
  frame_ = CreateWindowExA(0, kFrameClass, "baseline", WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame.left, frame.top,
                           frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  if (frame_ == nullptr) Fail("cannot create the baseline window");
  RECT client;
  GetClientRect(frame_, &client);
  // A client rectangle starts at 0,0, so its right and bottom are the width and height that make
  // the list fill the frame.
  list_ = CreateWindowExA(0, WC_LISTVIEWA, "", shape.style | WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                          client.bottom, frame_, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (list_ == nullptr) Fail("cannot create the baseline list");
  // The dialog's font: text measuring costs the same on both sides.
  if (shape.font.lfFaceName[0] != '\0') font_ = CreateFontIndirectA(&shape.font);
  if (font_ != nullptr) SendMessageA(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // List view extended styles are separate from the window's own extended styles, so they go in by
  // message and not through CreateWindowExA.
  ListView_SetExtendedListViewStyle(list_, shape.exStyle);
  for (int column = 0; column < kColumns; ++column) {
    LVCOLUMNA header{};
    header.mask = LVCF_TEXT | LVCF_SUBITEM | LVCF_WIDTH;
    // A column without a recorded width gets 0, so the list still has kColumns columns when the
    // shape holds fewer widths.
    header.cx = column < static_cast<int>(shape.widths.size()) ? shape.widths[static_cast<std::size_t>(column)] : 0;
    header.pszText = const_cast<char*>("");
    header.iSubItem = column;
    SendMessageA(list_, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&header));
  }
  PumpPending();
}

// Destroying the frame destroys its child list too. The font goes after it, since WM_SETFONT does
// not hand over ownership and the list must not outlive a font it still uses.
BareListWindow::~BareListWindow() {
  if (frame_ != nullptr) DestroyWindow(frame_);
  if (font_ != nullptr) DeleteObject(font_);
  PumpPending();
}

MemoryFigures ProcessMemory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) Fail("GetProcessMemoryInfo failed");
  return {counters.WorkingSetSize, counters.PeakWorkingSetSize};
}

namespace {

// Where the last sample's figures came from, for the report.
std::string g_countersSource;

// Wine's ntdll exports this function and the one in Windows does not.
bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}


// Handle values are multiples of 4, handed out lowest first: the open ones
// are counted up to a long run of free values.
long long ProbedHandles() {
  constexpr std::uintptr_t kHandleStep = 4;
  // A single gap does not end the scan. With 4, 8 and 20 open, the misses at 12 and 16 are
  // forgotten at 20, then 4096 misses up to 16404 end the loop with a count of 3.
  constexpr int kFreeRunEnd = 4096;
  long long open = 0;
  int freeRun = 0;
  for (std::uintptr_t value = kHandleStep; freeRun < kFreeRunEnd; value += kHandleStep) {
    DWORD flags = 0;
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
      ++open;
      freeRun = 0;
    } else {
      ++freeRun;
    }
  }
  return open;
}

// Wine keeps a process's GDI objects in a table the PEB points to, as Windows
// once did: 0x10000 entries of 24 bytes whose type byte (at 14) is 0 when free.
long long WineGdiObjects() {
  // The field's offset depends on the pointer size, because the PEB fields before it include
  // pointers.
  constexpr std::size_t kPebGdiTable = sizeof(void*) == 8 ? 0xF8 : 0x94;
  constexpr std::size_t kEntries = 0x10000;
  constexpr std::size_t kEntrySize = 24;
  constexpr std::size_t kTypeByte = 14;
  using QueryProcessFn = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
  const auto query = reinterpret_cast<QueryProcessFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION basic{};
  // A nonzero status means the PEB address was not filled in, so the count is given as 0 and no
  // memory is read through it.
  if (query == nullptr || query(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) {
    return 0;
  }
  const auto* peb = reinterpret_cast<const unsigned char*>(basic.PebBaseAddress);
  const unsigned char* table = nullptr;
  std::memcpy(&table, peb + kPebGdiTable, sizeof table);
  if (table == nullptr) return 0;
  long long used = 0;
  for (std::size_t entry = 0; entry < kEntries; ++entry) {
    // The type byte of entry 2, for example, lies at 2 * 24 + 14 = 62.
    if (table[entry * kEntrySize + kTypeByte] != 0) ++used;
  }
  return used;
}

BOOL CALLBACK CountChildWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<long long*>(count);
  return TRUE;
}

// EnumWindows passes the top-level windows of other processes as well, so those are skipped by
// process id. Returning TRUE keeps the enumeration going; FALSE would cut the count short.
BOOL CALLBACK CountOwnWindow(HWND hwnd, LPARAM count) {
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  if (owner != GetCurrentProcessId()) return TRUE;
  ++*reinterpret_cast<long long*>(count);
  // EnumChildWindows descends into children of children itself, so CountChildWindow must not
  // recurse or nested windows would count twice.
  EnumChildWindows(hwnd, CountChildWindow, count);
  return TRUE;
}

// The process's windows, top-level and child: the USER objects a dialog makes.
long long OwnWindows() {
  long long count = 0;
  EnumWindows(CountOwnWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

}  // namespace

// Committed private memory, region by region.
CPrivateBytesPeak::CPrivateBytesPeak() {
  // The first reading is taken before the thread starts, so the peak is never below the level at
  // construction.
  peak_ = CommittedPrivateBytes();
  thread_ = CreateThread(nullptr, 0, Sample, this, 0, nullptr);
  if (thread_ == nullptr) Fail("cannot start the private bytes sampler");
}

CPrivateBytesPeak::~CPrivateBytesPeak() { Stop(); }

// Testing and then storing peak_ is two steps, which works because this thread is its sole writer
// while it runs: the constructor writes before the start, and Peak after Stop has waited for the
// end.
DWORD WINAPI CPrivateBytesPeak::Sample(void* peak) {
  constexpr DWORD kSampleMs = 1;
  CPrivateBytesPeak& self = *static_cast<CPrivateBytesPeak*>(peak);
  while (!self.stop_) {
    const long long now = CommittedPrivateBytes();
    if (now > self.peak_) self.peak_ = now;
    Sleep(kSampleMs);
  }
  return 0;
}

// A null thread_ marks the sampler as stopped, so Peak followed by the destructor waits and closes
// the handle once. The wait also keeps the thread from touching the object after its destruction.
void CPrivateBytesPeak::Stop() {
  if (thread_ == nullptr) return;
  stop_ = true;
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  thread_ = nullptr;
}

// Ends the sampling for good. A later call can still raise the result, but only by the one fresh
// reading it takes itself.
long long CPrivateBytesPeak::Peak() {
  Stop();
  const long long now = CommittedPrivateBytes();
  if (now > peak_) peak_ = now;
  return peak_;
}

// Walks the address space from null, each step starting where the last region ended. VirtualQuery
// returns 0 beyond the highest user address, which ends the walk. Reserved pages, mapped files and
// images are passed over.
long long CommittedPrivateBytes() {
  long long total = 0;
  MEMORY_BASIC_INFORMATION info;
  const char* at = nullptr;
  while (VirtualQuery(at, &info, sizeof info) == sizeof info && info.RegionSize > 0) {
    if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += static_cast<long long>(info.RegionSize);
    const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
    // Stops if the next address wraps round or does not advance, which would otherwise loop
    // without end.
    if (next <= at) break;
    at = next;
  }
  return total;
}

ProcessCounters SampleProcessCounters() {
  ProcessCounters counters;
  std::string source = "private bytes as committed private memory (VirtualQuery)";
  counters.privateBytes = CommittedPrivateBytes();

  DWORD handles = 0;
  // A count of 0 is treated like a failed call, and the handles are then probed one by one.
  if (GetProcessHandleCount(GetCurrentProcess(), &handles) && handles > 0) {
    counters.handles = handles;
    source += "; handles by GetProcessHandleCount";
  } else {
    counters.handles = ProbedHandles();
    source += "; handles as the values GetHandleInformation accepts (GetProcessHandleCount gives 0 here)";
  }

  const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const DWORD user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  // On Windows two zeros are accepted as a real answer. Under Wine both must be zero before the
  // objects are counted by hand, so one nonzero figure is enough to trust the pair.
  if (gdi > 0 || user > 0 || !UnderWine()) {
    counters.gdiObjects = gdi;
    counters.userObjects = user;
    source += "; GDI and USER objects by GetGuiResources";
  } else {
    counters.gdiObjects = WineGdiObjects();
    counters.userObjects = OwnWindows();
    source += "; GetGuiResources is not implemented in Wine, so GDI objects as the used entries of Wine's GDI "
              "handle table and USER objects as the process's windows, top-level and child";
  }
  g_countersSource = source;
  return counters;
}

std::string CountersSource() { return g_countersSource; }

Figures::Figures(const char* report) { Text("report", report); }

void Figures::Number(const std::string& name, double value) {
  char text[64];
  // Nine significant digits: 12.3456789012 is written as 12.3456789.
  std::snprintf(text, sizeof text, "%.9g", value);
  lines_ += name + '\t' + text + '\n';
}

void Figures::Count(const std::string& name, long long value) {
  lines_ += name + '\t' + std::to_string(value) + '\n';
}

// Cleans the value but not the name, so a name must hold no TAB or line end itself, or the line
// would split in the wrong place.
void Figures::Text(const std::string& name, const std::string& text) {
  std::string oneLine = text;
  std::replace_if(oneLine.begin(), oneLine.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  lines_ += name + '\t' + oneLine + '\n';
}

void Figures::Write(const std::string& path) const {
  // Straight to the handle: the runtime's text mode would end each line with CR LF.
  std::fflush(stdout);
  DWORD written = 0;
  // A short write counts as a failure too, since a reader would otherwise take cut-off figures for
  // complete ones.
  if (!WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), lines_.data(), static_cast<DWORD>(lines_.size()), &written,
                 nullptr) ||
      written != lines_.size()) {
    Fail("cannot write the figures to standard output");
  }
  if (!path.empty() && !WriteFileBytes(path, lines_)) Fail("cannot write " + path);
}

// std::exit does not unwind the stack, so destructors of the caller's local objects, such as an
// open window or a sampler, do not run.
void Fail(const std::string& what) {
  std::fprintf(stderr, "cardwatch_bench: %s\n", what.c_str());
  std::fflush(stderr);
  std::exit(EXIT_FAILURE);
}

}  // namespace cwbench
