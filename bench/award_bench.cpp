// The award window against a bare walk of the same log: the window opened
// over the main dialog's list (a search from record 1 listed its rows), until
// its summary shows, against the least work the tally needs, the library's
// load, probe, open, every record read, close and release in a bare loop, on
// a thread of its own as the window's walk runs. Beside it, the window's walk
// with its counting alone, on the bench's thread, against a bare walk there.
// The two sides of each pair alternate which runs first.
//
//   cardwatch_award_bench [--runs N] [--work FOLDER] [--out FILE] LOG...
//
// Each LOG is a stand-in log, copied into the work folder as orivel.ovd. The
// figures go to standard output and, with --out, to FILE, as data
// (bench_support.h: Figures); progress goes to standard error.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "awards/program_country_file.h"
#include "awardwindow/award_dialog.h"
#include "baseline_side.h"
#include "bench_support.h"
#include "cardwatch_side.h"
#include "res/resource.h"

namespace cwbench {
namespace {

constexpr int kDefaultRuns = 5;
constexpr char kLogName[] = "orivel.ovd";
// How long one wait for the window's next message lasts at most.
constexpr DWORD kWaitSliceMs = 50;
constexpr int kSummaryRoom = 256;

struct Options {
  int runs = kDefaultRuns;
  std::string work;
  std::string out;
  std::vector<std::string> logs;
};

std::string SummaryOf(HWND window) {
  char text[kSummaryRoom] = {};
  GetDlgItemTextA(window, IDC_AWARD_DXCC, text, sizeof text);
  return text;
}

// From the window's creation until its summary shows; milliseconds.
double AwardWindowMs(const CardWatchWindow& main, const std::string& folder, std::string* summary) {
  cw::CListView list(main.List());
  cw::awardwindow::AwardWindowInput input;
  input.folder = cw::OrivelFolder{folder, ""};
  const double start = NowMs();
  cw::awardwindow::CAwardDlg window(main.Dialog(), list, cw::awards::ProgramCountryFile(), input);
  if (!window.Create(main.Dialog())) Fail("cannot create the award window");
  while (SummaryOf(window.Handle()).empty()) {
    if (!IsWindow(window.Handle())) Fail("the award window closed before its summary showed");
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kWaitSliceMs, QS_ALLINPUT);
    PumpPending();
  }
  const double elapsed = NowMs() - start;
  *summary = SummaryOf(window.Handle());
  window.DestroyWindow();
  PumpPending();
  const std::vector<std::string> shown = TakeMessages();
  if (!shown.empty()) Fail("the award window said: " + shown.front());
  return elapsed;
}

// The window's walk alone, without the window: the tally of the whole log; milliseconds.
double TallyMs(const std::string& folder) {
  cw::awardwindow::WalkProgress progress;
  const double start = NowMs();
  const cw::awardwindow::WalkOutcome outcome =
      cw::awardwindow::TallyLog(cw::OrivelFolder{folder, ""}, cw::awards::ProgramCountryFile(),
                                cw::awards::CAwardMarks(""), progress);
  const double elapsed = NowMs() - start;
  if (outcome.end != cw::awardwindow::WalkEnd::kDone) Fail("the tally did not walk the whole log");
  return elapsed;
}

// The bare walk on a thread made for it, as the window makes one for its
// walk: where the system runs a new thread then falls on both sides alike
// (on a shared host some processors run a walk half again as long as others,
// and a new thread may land on any of them, while the bench's own thread
// stays where it ran).
struct ThreadWalk {
  int records = 0;
  double ms = 0;
};
DWORD WINAPI ThreadWalkMain(void* walk) {
  auto* w = static_cast<ThreadWalk*>(walk);
  w->ms = BaselineWalk(w->records);
  return 0;
}
double BaselineWalkOnThread(int records) {
  ThreadWalk walk;
  walk.records = records;
  const HANDLE thread = CreateThread(nullptr, 0, ThreadWalkMain, &walk, 0, nullptr);
  if (thread == nullptr) Fail("cannot make a thread for the bare walk");
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  return walk.ms;
}

void RunLog(const Options& options, const std::string& log, Figures& figures) {
  const std::string work = options.work + "\\" + kLogName;
  if (!CopyFileA(log.c_str(), work.c_str(), FALSE)) Fail("cannot copy " + log);
  if (!SetCurrentDirectoryA(options.work.c_str())) Fail("cannot enter " + options.work);
  int records = 0;
  {
    BareLibrary library;
    records = library.Probe();
  }
  CardWatchWindow main;
  main.Search("1", -1);
  const int rows = main.RowCount();
  std::vector<double> own, base, ratios, tally, tallyBase, tallyRatios;
  std::string summary;
  for (int run = 0; run < options.runs; ++run) {
    double ownMs = 0, baseMs = 0, tallyMs = 0;
    // The window and the walk with its counting alone, each beside a bare
    // walk of its own run, which goes first alternating.
    auto ownSide = [&] { ownMs = AwardWindowMs(main, options.work, &summary); };
    auto tallySide = [&] { tallyMs = TallyMs(options.work); };
    double tallyBaseMs = 0;
    auto baseSide = [&] { baseMs = BaselineWalkOnThread(records); };
    auto tallyBaseSide = [&] { tallyBaseMs = BaselineWalk(records); };
    RunBothSides(run, ownSide, baseSide);
    RunBothSides(run, tallySide, tallyBaseSide);
    own.push_back(ownMs);
    base.push_back(baseMs);
    ratios.push_back(ownMs / baseMs);
    tally.push_back(tallyMs);
    tallyBase.push_back(tallyBaseMs);
    tallyRatios.push_back(tallyMs / tallyBaseMs);
    std::fprintf(stderr,
                 "award bench: %d records, run %d: window %.1f ms, bare walk %.1f ms (%.3fx); tally alone %.1f ms, "
                 "bare walk %.1f ms (%.3fx)\n",
                 records, run + 1, ownMs, baseMs, ownMs / baseMs, tallyMs, tallyBaseMs, tallyMs / tallyBaseMs);
  }
  const std::string name = "awards." + std::to_string(records);
  figures.Count(name + ".records", records);
  figures.Count(name + ".rows", rows);
  figures.Count(name + ".runs", options.runs);
  figures.Number(name + ".window_ms", Median(own));
  figures.Number(name + ".bare_walk_ms", Median(base));
  figures.Number(name + ".ratio", Median(ratios));
  figures.Number(name + ".tally_ms", Median(tally));
  figures.Number(name + ".tally_ratio", Median(tallyRatios));
  // Each side's fastest run over the other's: a run that landed on a slower
  // processor of a shared host, on either side, counts for nothing here.
  figures.Number(name + ".fastest_ratio", Fastest(own) / Fastest(base));
  figures.Number(name + ".tally_fastest_ratio", Fastest(tally) / Fastest(tallyBase));
  figures.Text(name + ".summary", summary);
}

}  // namespace
}  // namespace cwbench

int main(int argc, char** argv) {
  using namespace cwbench;
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      options.runs = std::atoi(argv[++i]);
    } else if (arg == "--work" && i + 1 < argc) {
      options.work = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      options.out = argv[++i];
    } else {
      options.logs.push_back(arg);
    }
  }
  if (options.logs.empty() || options.work.empty() || options.runs < 1) {
    Fail("usage: cardwatch_award_bench [--runs N] --work FOLDER [--out FILE] LOG...");
  }
  CaptureMessages();
  Figures figures("awards");
  // Once per process, as the program loads it on first use.
  const double start = NowMs();
  const std::size_t entities = cw::awards::ProgramCountryFile().EntityCount();
  figures.Number("awards.country_file_ms", NowMs() - start);
  figures.Count("awards.country_file_entities", static_cast<long long>(entities));
  for (const std::string& log : options.logs) RunLog(options, log, figures);
  figures.Write(options.out);
  return 0;
}
