// CardWatch's benchmarks: search, sort, receipt update and memory of the real
// main dialog against baselines that do the least work for the same result.
//
//   cardwatch_bench [--runs N] [--runs-large N] [--large-from RECORDS]
//                   [--parts search,update,memory,find] [--walk WALKLOG]...
//                   [--work FOLDER] [--out FILE] LOG...
//   cardwatch_bench --soak LOG [--cycles N] [--seed S] [--work FOLDER] [--out FILE]
//
// The second form runs the soak alone (soak.h) on LOG.
//
// Each LOG is a stand-in log (orivel.ovd format) whose search from record 1
// lists the expected rows; each WALKLOG one without unreceived cards, which a
// search walks whole. Logs are copied into the work folder as orivel.ovd
// (afresh before every update, so marks never pile up). Logs of RECORDS or
// more records get the large run count. The figures go to standard output
// and, with --out, to FILE, as data (bench_support.h: Figures; named below,
// at "the figures"); progress goes to standard error.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "baseline_side.h"
#include "bench_support.h"
#include "callfold/call_fold.h"
#include "cardwatch_side.h"
#include "journal/journal_file.h"
#include "soak.h"
#include "res/messages.h"
#include "unlisted/unlisted_contacts.h"

namespace cwbench {
namespace {

// What every log is expected to give, and what the update ticks.
constexpr int kExpectedRows = 5000;
constexpr int kTickedRows = 1000;
constexpr char kReceiptMark[] = "*";
// The update ticks one row in this many, spread over the whole list.
constexpr int TickStep(int rows) { return rows / kTickedRows > 0 ? rows / kTickedRows : 1; }

// The two ways a library may store a mark: each write flushed to the disk, or
// left to the system's cache (the stand-in's flush_writes switch, whose
// value also names the mode among the figures).
struct LibraryMode {
  const char* name;
  const char* control;  // orivel.ctl
  int flushesPerWrite;
};
constexpr LibraryMode kLibraryModes[] = {
    {"each", "flush_writes=each\r\n", 1},
    {"never", "flush_writes=never\r\n", 0},
};
constexpr int kLibraryModeCount = sizeof kLibraryModes / sizeof kLibraryModes[0];
constexpr char kControlName[] = "orivel.ctl";

constexpr int kDefaultRuns = 7;
constexpr int kDefaultLargeRuns = 5;
constexpr int kDefaultLargeFrom = 1000000;

constexpr char kLogName[] = "orivel.ovd";
constexpr char kRowsFile[] = "bench-rows.txt";
constexpr char kMemoryResultFile[] = "bench-memory.txt";
constexpr char kMemoryChildSwitch[] = "--memory-child";
constexpr char kCardWatchSide[] = "cardwatch";
// Begins no call and no No text: a find that walks every row in vain.
constexpr char kNoMatch = '#';
// The cards of a bureau batch, and the seed of their order.
constexpr std::size_t kBureauCards = 500;
constexpr unsigned kBureauSeed = 20260101;
// The find looks for its deepest target among this many rows at the bottom.
constexpr int kFindTail = 200;
constexpr char kBaselineSide[] = "baseline";

struct Options {
  int runs = kDefaultRuns;
  int largeRuns = kDefaultLargeRuns;
  int largeFrom = kDefaultLargeFrom;
  std::string work;
  std::string out;
  std::vector<std::string> logs;
  // Logs with no unreceived card: a search walks them whole and lists nothing.
  std::vector<std::string> walkLogs;
  // Which measurements run: all of them unless --parts names some.
  bool searchAndSort = true;
  bool update = true;
  bool memory = true;
  // The soak runs instead of everything else when it has a log.
  SoakOptions soak;
  bool find = true;
};

struct MemoryResult {
  MemoryFigures before;
  MemoryFigures after;
  // Committed private bytes before the search and right after it, and what
  // the search kept of the records it did not list.
  long long privateBefore = 0;
  long long privateAfter = 0;
  std::size_t keptEntries = 0;
  std::size_t keptBytes = 0;
  std::size_t keptPeak = 0;  // the most the store held at once
  long long privatePeak = 0;  // the most committed private bytes during the search
  std::size_t PeakGrowth() const { return after.peakWorkingSet - before.workingSet; }
  long long Retained() const {
    return static_cast<long long>(after.workingSet) - static_cast<long long>(before.workingSet);
  }
};

// CardWatch's and the baseline's times of one measurement, run by run.
struct Paired {
  std::vector<double> own, base;

  void Add(double ownMs, double baseMs) {
    own.push_back(ownMs);
    base.push_back(baseMs);
  }
  double Own() const { return Median(own); }
  double Base() const { return Median(base); }
  // The median of the run-by-run ratios: the two sides of a run ran back to
  // back, under the same load from the rest of the machine.
  double Ratio() const {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < own.size() && i < base.size(); ++i) {
      if (base[i] > 0) ratios.push_back(own[i] / base[i]);
    }
    return Median(ratios);
  }
  // Each side's fastest run against the other's: on a host where a run may
  // land on a processor half again as slow, the fastest of each side is the
  // work without that.
  double FastestRatio() const {
    const double fastestBase = Fastest(base);
    return fastestBase > 0 ? Fastest(own) / fastestBase : 0;
  }
};

struct WalkResult {
  int records = 0;
  int runs = 0;
  Paired walk;
};

struct SizeResult {
  std::string log;
  int records = 0;
  long long logBytes = 0;
  int rows = 0;
  int lastRecord = 0;
  int runs = 0;
  std::size_t textBytes = 0;
  Paired search, sortNo, sortMode;
  std::vector<double> indexReady;  // after the search's click, until its index was complete
  std::vector<double> awardsReady;  // ...until the awards of its received cards were reckoned
  // The update against the same update without a journal (BaselineCheckedUpdate),
  // in each library mode.
  Paired update[kLibraryModeCount];
  // The journal's flushes in one update (the same in every run), and the
  // time its writes and flushes took.
  long journalFlushes[kLibraryModeCount] = {};
  std::vector<double> journalMs[kLibraryModeCount];
  std::vector<double> baseWalk, baseInsert;
  MemoryResult memory, baseMemory;
  // A typed character to the selected row: the deepest first match, and no match.
  int findRow = -1;
  std::string findCall;
  Paired findDeep, findNone;
  // A received call that no listed row holds: the status says why.
  std::string receivedCall;
  std::string receivedStatus;
  std::vector<double> findReceived;
  std::size_t findKept = 0;
  // A bureau batch of cards ticked through the find box: each Enter, all runs.
  std::vector<double> bureauEnter;
};

void Progress(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

// A fresh copy of the log, already on the disk: the library flushes after
// every mark, and the first flush would otherwise write out the whole copy.
void FreshLog(const std::string& source) {
  // The update journals its writes; every run starts, as the log does, afresh.
  DeleteFileA(cw::journal::kJournalFileName);
  if (!CopyFileA(source.c_str(), kLogName, FALSE)) Fail("cannot copy " + source + " to " + kLogName);
  const HANDLE copy = CreateFileA(kLogName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (copy == INVALID_HANDLE_VALUE) Fail(std::string("cannot open ") + kLogName);
  FlushFileBuffers(copy);
  CloseHandle(copy);
}

// ---- the memory figures come from a process of their own, so that the peak
// belongs to the search alone ----

void WriteRowsFile(const ListShape& shape, const Rows& rows) {
  std::string text = ShapeToText(shape) + "\n";
  for (const RowTexts& row : rows) {
    for (int column = 0; column < kColumns; ++column) {
      if (column > 0) text += '\t';
      text += row[static_cast<std::size_t>(column)];
    }
    text += '\n';
  }
  if (!WriteFileBytes(kRowsFile, text)) Fail("cannot write " + std::string(kRowsFile));
}

Rows ReadRowsFile(ListShape& shape) {
  std::istringstream in(ReadFileBytes(kRowsFile));
  std::string line;
  std::getline(in, line);
  shape = ShapeFromText(line);
  Rows rows;
  while (std::getline(in, line)) {
    const std::vector<std::string> fields = TabFields(line);
    RowTexts row;
    for (std::size_t column = 0; column < row.size() && column < fields.size(); ++column) row[column] = fields[column];
    rows.push_back(row);
  }
  return rows;
}

int RunMemoryChild(const std::string& side, int lastRecord) {
  CaptureMessages();
  MemoryResult result;
  std::size_t textBytes = 0;
  if (side == kCardWatchSide) {
    CardWatchWindow window;  // its start-up has the library read the log once
    PumpPending();
    // The sampler first, so that its own thread is in every figure alike.
    CPrivateBytesPeak peak;
    result.before = ProcessMemory();
    result.privateBefore = CommittedPrivateBytes();
    window.Search("1", -1, &result.after);  // returns with the index and the awards complete
    result.privateAfter = CommittedPrivateBytes();
    result.privatePeak = peak.Peak();
    result.keptEntries = window.Unlisted().Size();
    result.keptBytes = window.Unlisted().BytesHeld();
    result.keptPeak = window.Unlisted().PeakBytes();
    textBytes = TextBytes(ReadRows(window.List()));
  } else {
    ListShape shape;
    const Rows rows = ReadRowsFile(shape);
    BareListWindow bare(shape);
    {
      BareLibrary library;  // the same history as the dialog's start-up
      library.Probe();
    }
    PumpPending();
    CPrivateBytesPeak peak;
    result.before = ProcessMemory();
    result.privateBefore = CommittedPrivateBytes();
    BaselineSearch(bare.List(), rows, lastRecord);
    result.after = ProcessMemory();
    result.privateAfter = CommittedPrivateBytes();
    result.privatePeak = peak.Peak();
    textBytes = TextBytes(rows);
  }
  std::ostringstream out;
  out << result.before.workingSet << ' ' << result.before.peakWorkingSet << ' ' << result.after.workingSet << ' '
      << result.after.peakWorkingSet << ' ' << textBytes << ' ' << result.privateBefore << ' '
      << result.privateAfter << ' ' << result.keptEntries << ' ' << result.keptBytes << ' ' << result.keptPeak << ' ' << result.privatePeak << '\n';
  return WriteFileBytes(kMemoryResultFile, out.str()) ? EXIT_SUCCESS : EXIT_FAILURE;
}

MemoryResult MeasureMemory(const char* side, int lastRecord) {
  DeleteFileA(kMemoryResultFile);
  std::string command = "\"" + ProgramPath() + "\" " + kMemoryChildSwitch + " " + side + " " +
                        std::to_string(lastRecord);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    Fail("cannot start the memory measurement");
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = EXIT_FAILURE;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (exitCode != EXIT_SUCCESS) Fail(std::string("the memory measurement of the ") + side + " side failed");
  MemoryResult result;
  std::istringstream in(ReadFileBytes(kMemoryResultFile));
  std::size_t textBytes = 0;
  in >> result.before.workingSet >> result.before.peakWorkingSet >> result.after.workingSet >>
      result.after.peakWorkingSet >> textBytes >> result.privateBefore >> result.privateAfter >> result.keptEntries >>
      result.keptBytes >> result.keptPeak >> result.privatePeak;
  if (!in) Fail(std::string("no memory figures from the ") + side + " side");
  return result;
}

// ---- one log ----

// Find by call over the rows the first search listed (below).
void MeasureFind(SizeResult& r, const Rows& rows, const ListShape& shape);
// A bureau batch ticked through the find box over the same rows (below).
void MeasureBureauBatch(SizeResult& r, const Rows& rows);

SizeResult MeasureLog(const Options& options, const std::string& log) {
  SizeResult r;
  r.log = log;
  FreshLog(log);
  {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExA(kLogName, GetFileExInfoStandard, &data)) {
      r.logBytes = (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
    BareLibrary library;
    r.records = library.Probe();
  }
  r.runs = r.records >= options.largeFrom ? options.largeRuns : options.runs;
  Progress("log " + log + ": " + std::to_string(r.records) + " records, " + std::to_string(r.runs) + " runs");

  // A first search, untimed: the rows every later run must give, and the list's shape.
  Rows rows;
  ListShape shape;
  {
    CardWatchWindow window;
    window.Search("1", -1);
    rows = ReadRows(window.List());
    shape = ShapeOf(window.Dialog(), window.List());
  }
  if (rows.empty()) Fail(log + ": the search listed nothing");
  if (static_cast<int>(rows.size()) != kExpectedRows) {
    Progress("warning: " + log + " lists " + std::to_string(rows.size()) + " rows, not " +
             std::to_string(kExpectedRows));
  }
  r.rows = static_cast<int>(rows.size());
  r.lastRecord = RecordNumberOf(rows.back());
  r.textBytes = TextBytes(rows);
  const std::vector<std::string> noKeys = KeysOf(rows, kColumnNo);
  const std::vector<std::string> modeKeys = KeysOf(rows, kColumnMode);

  // One untimed baseline pass too: both sides' code and the list's first use are warm.
  {
    BareListWindow bare(shape);
    BaselineSearch(bare.List(), rows, r.lastRecord);
  }

  for (int run = 0; options.searchAndSort && run < r.runs; ++run) {
    // Every run starts as the program does: the first click on No sorts descending.
    CardWatchWindow::ResetSortDirections();
    const bool noDescending = CardWatchWindow::NextSortDescending(kColumnNo);
    const bool modeDescending = CardWatchWindow::NextSortDescending(kColumnMode);
    double search = 0, sortNo = 0, sortMode = 0;
    BaselineSearchTimes baseSearch;
    double baseSortNo = 0, baseSortMode = 0;
    Rows cardwatchOrder, baselineOrder;
    auto cardwatchSide = [&] {
      CardWatchWindow window;
      search = window.Search("1", r.rows);
      r.indexReady.push_back(window.IndexReadyMs());
      r.awardsReady.push_back(window.AwardsReadyMs());
      sortNo = window.ClickHeader(kColumnNo);
      sortMode = window.ClickHeader(kColumnMode);
      if (run == 0) cardwatchOrder = ReadRows(window.List());
    };
    auto baselineSide = [&] {
      BareListWindow bare(shape);
      baseSearch = BaselineSearch(bare.List(), rows, r.lastRecord);
      baseSortNo = BaselineSort(bare.List(), noKeys, noDescending);
      baseSortMode = BaselineSort(bare.List(), modeKeys, modeDescending);
      if (run == 0) baselineOrder = ReadRows(bare.List());
    };
    // Alternate which side goes first, so neither always meets a warmer cache.
    RunBothSides(run, cardwatchSide, baselineSide);
    if (run == 0 && cardwatchOrder != baselineOrder) Fail(log + ": the baseline's sort gives another order");
    r.search.Add(search, baseSearch.Total());
    r.baseWalk.push_back(baseSearch.walk);
    r.baseInsert.push_back(baseSearch.insert);
    r.sortNo.Add(sortNo, baseSortNo);
    r.sortMode.Add(sortMode, baseSortMode);
    Progress("  run " + std::to_string(run + 1) + ": search " + Fixed(search, 1) + " / " +
             Fixed(baseSearch.Total(), 1) + " ms, sort No " + Fixed(sortNo, 1) + " / " + Fixed(baseSortNo, 1) +
             " ms, sort Mode " + Fixed(sortMode, 1) + " / " + Fixed(baseSortMode, 1) + " ms");
  }

  // The update ticks rows spread over the whole list.
  std::vector<int> ticked;
  for (int row = 0; row < r.rows && static_cast<int>(ticked.size()) < kTickedRows; row += TickStep(r.rows)) {
    ticked.push_back(row);
  }
  for (int mode = 0; options.update && mode < kLibraryModeCount; ++mode) {
    if (!WriteFileBytes(kControlName, kLibraryModes[mode].control)) Fail("cannot write " + std::string(kControlName));
    Progress("  update, library flushes: " + std::string(kLibraryModes[mode].name));
    for (int run = 0; run < r.runs; ++run) {
      double update = 0, baseChecked = 0;
      auto cardwatchSide = [&] {
        FreshLog(log);
        CardWatchWindow window;
        window.Search("1", r.rows);
        const long flushes = cw::journal::JournalFlushCount();
        const double journalMs = cw::journal::JournalMilliseconds();
        update = window.Update(ticked, kReceiptMark);
        r.journalFlushes[mode] = cw::journal::JournalFlushCount() - flushes;
        r.journalMs[mode].push_back(cw::journal::JournalMilliseconds() - journalMs);
      };
      auto baselineSide = [&] {
        FreshLog(log);
        BareListWindow checked(shape);
        FillList(checked.List(), rows);
        for (int row : ticked) ListView_SetCheckState(checked.List(), row, TRUE);
        PumpPending();
        baseChecked = BaselineCheckedUpdate(checked.List(), kReceiptMark[0]);
      };
      RunBothSides(run, cardwatchSide, baselineSide);
      r.update[mode].Add(update, baseChecked);
      Progress("  update run " + std::to_string(run + 1) + ": " + Fixed(update, 1) + " / " + Fixed(baseChecked, 1) +
               " ms without a journal, " + std::to_string(r.journalFlushes[mode]) +
               " journal flushes, " + Fixed(r.journalMs[mode].back(), 1) + " ms in the journal");
    }
  }
  DeleteFileA(kControlName);

  if (options.find) {
    FreshLog(log);  // the update runs left their marks in it
    MeasureFind(r, rows, shape);
    MeasureBureauBatch(r, rows);
  }

  if (options.memory) {
    FreshLog(log);
    WriteRowsFile(shape, rows);
    r.memory = MeasureMemory(kCardWatchSide, r.lastRecord);
    r.baseMemory = MeasureMemory(kBaselineSide, r.lastRecord);
    DeleteFileA(kRowsFile);
  }
  DeleteFileA(kMemoryResultFile);
  DeleteFileA(kLogName);
  DeleteFileA(cw::journal::kJournalFileName);
  return r;
}

std::string StationOf(const std::string& call) {
  std::vector<char> folded(call.size() + 1);
  cw::FoldStationCall(call.c_str(), folded.data());
  return folded.data();
}

// The call near the bottom whose first match (as the find box matches) lies
// deepest in the list; its row goes to r.findRow.
void PickDeepestCall(SizeResult& r, const Rows& rows) {
  const int count = static_cast<int>(rows.size());
  for (int i = count - 1; i >= 0 && i >= count - kFindTail; --i) {
    const std::string& call = rows[static_cast<std::size_t>(i)][kColumnCall];
    if (call.empty()) continue;
    // The find box selects the first row of the typed call's station.
    int first = 0;
    while (StationOf(rows[static_cast<std::size_t>(first)][kColumnCall]) != StationOf(call)) ++first;
    if (first > r.findRow) {
      r.findRow = first;
      r.findCall = call;
    }
  }
  if (r.findRow < 0) Fail("no call to find near the bottom of the list");
}

// The call of the latest received record in the log that no listed row's
// call begins with: typed whole, no row matches and the kept contacts answer.
void PickReceivedCall(SizeResult& r, const Rows& rows) {
  constexpr std::size_t kQslField = 4;
  constexpr std::size_t kReceiptByte = 2;
  const std::string text = ReadFileBytes(kLogName);
  std::size_t end = text.size();
  while (end > 0 && r.receivedCall.empty()) {
    const std::size_t begin = text.rfind('\n', end - 1) == std::string::npos ? 0 : text.rfind('\n', end - 1) + 1;
    const std::string line = text.substr(begin, end - begin);
    end = begin > 0 ? begin - 1 : 0;
    const std::vector<std::string> fields = TabFields(line);
    if (fields.size() <= kQslField || fields[kQslField].size() <= kReceiptByte) continue;
    const char mark = fields[kQslField][kReceiptByte];
    if (mark == ' ' || mark == '\0') continue;
    const std::string call = fields[0].substr(0, fields[0].find(' '));
    if (call.size() < 2) continue;
    const bool listed = std::any_of(rows.begin(), rows.end(), [&](const RowTexts& row) {
      return cw::CallStartsWith(row[kColumnCall].c_str(), call.c_str());
    });
    if (!listed) r.receivedCall = call;
  }
  if (r.receivedCall.empty()) Fail("no received call that the list does not hold");
}

void MeasureFind(SizeResult& r, const Rows& rows, const ListShape& shape) {
  PickDeepestCall(r, rows);
  PickReceivedCall(r, rows);
  const std::string before = r.findCall.substr(0, r.findCall.size() - 1);
  const char last = r.findCall.back();
  const std::string noText = rows[static_cast<std::size_t>(r.findRow)][kColumnNo];
  for (int run = 0; run < r.runs; ++run) {
    double deep = 0, none = 0, baseDeep = 0, baseNone = 0;
    auto cardwatchSide = [&] {
      CardWatchWindow window;
      window.Search("1", r.rows);
      int row = -1;
      deep = window.TypeIntoFindBox(before, last, &row);
      if (row != r.findRow) Fail("the find box selected row " + std::to_string(row));
      none = window.TypeIntoFindBox("", kNoMatch, &row);
      if (row != -1) Fail("the find box found a row for " + std::string(1, kNoMatch));
      r.findKept = window.Unlisted().Size();
      const std::string& received = r.receivedCall;
      r.findReceived.push_back(window.TypeIntoFindBox(received.substr(0, received.size() - 1), received.back(), &row,
                                                      &r.receivedStatus));
      if (row != -1) Fail("the find box found a row for " + received);
      if (r.receivedStatus.rfind("受領済みです", 0) != 0) Fail("the find box said " + r.receivedStatus);
    };
    auto baselineSide = [&] {
      BareListWindow bare(shape);
      FillList(bare.List(), rows);
      int row = -1;
      baseDeep = BaselineFindItem(bare.List(), noText, &row);
      if (row != r.findRow) Fail("the list's own find gave row " + std::to_string(row));
      baseNone = BaselineFindItem(bare.List(), std::string(1, kNoMatch), &row);
      if (row != -1) Fail("the list's own find found a row for " + std::string(1, kNoMatch));
    };
    RunBothSides(run, cardwatchSide, baselineSide);
    r.findDeep.Add(deep, baseDeep);
    r.findNone.Add(none, baseNone);
    Progress("  find run " + std::to_string(run + 1) + ": " + Fixed(deep, 2) + " / " + Fixed(baseDeep, 2) +
             " ms, no match " + Fixed(none, 2) + " / " + Fixed(baseNone, 2) + " ms, received call " +
             Fixed(r.findReceived.back(), 2) + " ms");
  }
}

// The calls of kBureauCards rows spread evenly over the list, in a shuffled
// order (a fixed seed): a stack as it comes from the bureau, each card for a
// contact of its own, typed whole. A station with several open contacts
// lists them, and Enter ticks the first.
void MeasureBureauBatch(SizeResult& r, const Rows& rows) {
  std::vector<std::string> cards;
  const std::size_t count = std::min<std::size_t>(kBureauCards, rows.size());
  for (std::size_t i = 0; i < count; ++i) cards.push_back(rows[i * rows.size() / count][kColumnCall]);
  cards.erase(std::remove(cards.begin(), cards.end(), std::string()), cards.end());
  std::mt19937 random(kBureauSeed);
  std::shuffle(cards.begin(), cards.end(), random);
  for (int run = 0; run < r.runs; ++run) {
    CardWatchWindow window;
    window.Search("1", r.rows);
    const std::vector<double> samples = window.TickCardsByFindBox(cards);
    r.bureauEnter.insert(r.bureauEnter.end(), samples.begin(), samples.end());
    Progress("  bureau run " + std::to_string(run + 1) + ": " + std::to_string(samples.size()) +
             " cards, Enter to the tick " + Fixed(Median(samples), 2) + " ms median");
  }
}

// A search through a log with nothing to list: the walk alone, on both sides.
WalkResult MeasureWalk(const Options& options, const std::string& log) {
  WalkResult r;
  FreshLog(log);
  {
    BareLibrary library;
    r.records = library.Probe();
  }
  r.runs = r.records >= options.largeFrom ? options.largeRuns : options.runs;
  Progress("walk log " + log + ": " + std::to_string(r.records) + " records, " + std::to_string(r.runs) + " runs");
  {
    CardWatchWindow window;  // untimed: both sides warm
    window.Search("1", 0);
    BaselineWalk(r.records);
  }
  for (int run = 0; run < r.runs; ++run) {
    double own = 0, base = 0;
    auto cardwatchSide = [&] {
      CardWatchWindow window;
      own = window.Search("1", 0);
    };
    auto baselineSide = [&] { base = BaselineWalk(r.records); };
    RunBothSides(run, cardwatchSide, baselineSide);
    r.walk.Add(own, base);
    Progress("  walk run " + std::to_string(run + 1) + ": " + Fixed(own, 1) + " / " + Fixed(base, 1) + " ms");
  }
  DeleteFileA(kLogName);
  return r;
}

// ---- the figures: one name a figure, records first after the part's name
// (scripts/bench_report.py makes the report's tables of them) ----

// The program's texts are Shift-JIS; the figures are UTF-8.
std::string Utf8(const std::string& shiftJis) {
  constexpr UINT kShiftJis = 932;
  const int wide = MultiByteToWideChar(kShiftJis, 0, shiftJis.c_str(), -1, nullptr, 0);
  if (wide <= 0) return shiftJis;
  std::wstring text(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(kShiftJis, 0, shiftJis.c_str(), -1, &text[0], wide);
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return shiftJis;
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &utf8[0], length, nullptr, nullptr);
  utf8.resize(static_cast<std::size_t>(length) - 1);
  return utf8;
}

// "<part>.<records>."
std::string At(const char* part, int records) { return std::string(part) + "." + std::to_string(records) + "."; }

// CardWatch's median, the baseline's and the median ratio, under the prefix.
void AddPaired(Figures& f, const std::string& prefix, const Paired& paired) {
  f.Number(prefix + "cardwatch_ms", paired.Own());
  f.Number(prefix + "baseline_ms", paired.Base());
  f.Number(prefix + "ratio", paired.Ratio());
  f.Number(prefix + "fastest_ratio", paired.FastestRatio());
}

// What every run of the bench holds to, whatever it measured.
void AddSettings(Figures& f, const Options& options) {
  f.Count("bench.runs", options.runs);
  f.Count("bench.runs_large", options.largeRuns);
  f.Count("bench.large_from", options.largeFrom);
  f.Count("bench.expected_rows", kExpectedRows);
  f.Count("bench.ticked_rows", kTickedRows);
  f.Count("bench.ticked_every", TickStep(kExpectedRows));
  f.Text("bench.receipt_mark", kReceiptMark);
  f.Count("bench.bureau_cards", static_cast<long long>(kBureauCards));
}

void AddLog(Figures& f, const SizeResult& r) {
  const std::string at = At("log", r.records);
  f.Count(at + "runs", r.runs);
  f.Count(at + "bytes", r.logBytes);
  f.Count(at + "rows", r.rows);
  f.Count(at + "records_walked", r.lastRecord);
}

void AddSearchAndSort(Figures& f, const SizeResult& r) {
  const std::string at = At("search", r.records);
  AddPaired(f, at, r.search);
  f.Number(at + "baseline_walk_ms", Median(r.baseWalk));
  f.Number(at + "baseline_insert_ms", Median(r.baseInsert));
  f.Number(at + "index_ready_ms", Median(r.indexReady));
  f.Number(at + "awards_ready_ms", Median(r.awardsReady));
  AddPaired(f, At("sort", r.records) + "no.", r.sortNo);
  AddPaired(f, At("sort", r.records) + "mode.", r.sortMode);
}

void AddWalk(Figures& f, const WalkResult& r) {
  const std::string at = At("walk", r.records);
  f.Count(at + "runs", r.runs);
  AddPaired(f, at, r.walk);
}

// The baseline is the whole update without a journal (BaselineCheckedUpdate).
void AddUpdate(Figures& f, const SizeResult& r) {
  for (int mode = 0; mode < kLibraryModeCount; ++mode) {
    const std::string at = At("update", r.records) + kLibraryModes[mode].name + ".";
    AddPaired(f, at, r.update[mode]);
    f.Count(at + "journal_flushes", r.journalFlushes[mode]);
    f.Number(at + "journal_ms", Median(r.journalMs[mode]));
    f.Count(at + "library_flushes", static_cast<long long>(kTickedRows) * kLibraryModes[mode].flushesPerWrite);
  }
}

void AddFind(Figures& f, const SizeResult& r) {
  const std::string at = At("find", r.records);
  f.Text(at + "deep.call", r.findCall);
  f.Count(at + "deep.row", r.findRow + 1);
  AddPaired(f, at + "deep.", r.findDeep);
  AddPaired(f, at + "none.", r.findNone);
  f.Count(at + "kept_contacts", static_cast<long long>(r.findKept));
  f.Text(at + "received.call", r.receivedCall);
  f.Number(at + "received.cardwatch_ms", Median(r.findReceived));
  f.Text(at + "received.status", Utf8(r.receivedStatus));

  const std::string bureau = At("bureau", r.records);
  f.Count(bureau + "enters", static_cast<long long>(r.bureauEnter.size()));
  f.Number(bureau + "median_ms", Median(r.bureauEnter));
  f.Number(bureau + "slowest_ms",
           r.bureauEnter.empty() ? 0 : *std::max_element(r.bureauEnter.begin(), r.bureauEnter.end()));
}

// Bytes; growth is after the search less before it.
void AddMemory(Figures& f, const SizeResult& r) {
  const std::string at = At("memory", r.records);
  f.Count(at + "working_set_before", static_cast<long long>(r.memory.before.workingSet));
  f.Count(at + "list_text_bytes", static_cast<long long>(r.textBytes));
  f.Count(at + "kept_entries", static_cast<long long>(r.memory.keptEntries));
  f.Count(at + "store_bytes", static_cast<long long>(r.memory.keptBytes));
  f.Count(at + "store_peak_bytes", static_cast<long long>(r.memory.keptPeak));
  const std::pair<const char*, const MemoryResult*> sides[] = {{"cardwatch.", &r.memory},
                                                               {"baseline.", &r.baseMemory}};
  for (const auto& side : sides) {
    const MemoryResult& m = *side.second;
    f.Count(at + side.first + "peak_growth", static_cast<long long>(m.PeakGrowth()));
    f.Count(at + side.first + "retained", m.Retained());
    f.Count(at + side.first + "private_growth", m.privateAfter - m.privateBefore);
    f.Count(at + side.first + "private_peak_growth", m.privatePeak - m.privateBefore);
  }
}

Figures Report(const Options& options, const std::vector<SizeResult>& results, const std::vector<WalkResult>& walks) {
  Figures f("bench");
  AddSettings(f, options);
  for (const SizeResult& r : results) {
    AddLog(f, r);
    if (options.searchAndSort) AddSearchAndSort(f, r);
    if (options.update) AddUpdate(f, r);
    if (options.find) AddFind(f, r);
    if (options.memory) AddMemory(f, r);
  }
  for (const WalkResult& r : walks) AddWalk(f, r);
  return f;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Fail("missing value after " + arg);
      return argv[++i];
    };
    if (arg == "--runs") {
      options.runs = std::atoi(value().c_str());
    } else if (arg == "--runs-large") {
      options.largeRuns = std::atoi(value().c_str());
    } else if (arg == "--large-from") {
      options.largeFrom = std::atoi(value().c_str());
    } else if (arg == "--work") {
      options.work = value();
    } else if (arg == "--out") {
      options.out = value();
    } else if (arg == "--walk") {
      options.walkLogs.push_back(value());
    } else if (arg == "--parts") {
      const std::string parts = "," + value() + ",";
      options.searchAndSort = parts.find(",search,") != std::string::npos;
      options.update = parts.find(",update,") != std::string::npos;
      options.memory = parts.find(",memory,") != std::string::npos;
      options.find = parts.find(",find,") != std::string::npos;
    } else if (arg == "--soak") {
      options.soak.log = value();
    } else if (arg == "--cycles") {
      options.soak.cycles = std::atoi(value().c_str());
    } else if (arg == "--seed") {
      options.soak.seed = static_cast<unsigned>(std::strtoul(value().c_str(), nullptr, 10));
    } else if (!arg.empty() && arg[0] == '-') {
      Fail("unknown option " + arg);
    } else {
      options.logs.push_back(arg);
    }
  }
  if (options.logs.empty() && options.walkLogs.empty() && options.soak.log.empty()) Fail("usage: cardwatch_bench [--runs N] [--runs-large N] [--parts search,update,memory,find] [--walk LOG]... [--work DIR] [--out FILE] LOG... | --soak LOG [--cycles N] [--seed S]");
  if (options.runs < 1 || options.largeRuns < 1) Fail("runs must be at least 1");
  return options;
}

// Full paths, so that changing into the work folder does not lose them.
std::string FullPath(const std::string& path) {
  char full[MAX_PATH] = {};
  const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) Fail("path too long: " + path);
  return full;
}

int Run(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == kMemoryChildSwitch) return RunMemoryChild(argv[2], std::atoi(argv[3]));
  Options options = ParseOptions(argc, argv);
  for (std::string& log : options.logs) log = FullPath(log);
  if (!options.soak.log.empty()) options.soak.log = FullPath(options.soak.log);
  for (std::string& log : options.walkLogs) log = FullPath(log);
  if (!options.out.empty()) options.out = FullPath(options.out);
  if (!options.work.empty() && !SetCurrentDirectoryA(options.work.c_str())) Fail("cannot enter " + options.work);

  CaptureMessages();
  if (!options.soak.log.empty()) {
    RunSoak(options.soak).Write(options.out);
    return EXIT_SUCCESS;
  }
  std::vector<SizeResult> results;
  for (const std::string& log : options.logs) results.push_back(MeasureLog(options, log));
  std::vector<WalkResult> walks;
  for (const std::string& log : options.walkLogs) walks.push_back(MeasureWalk(options, log));
  Report(options, results, walks).Write(options.out);
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace cwbench

int main(int argc, char** argv) { return cwbench::Run(argc, argv); }
