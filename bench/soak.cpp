/*
 * Drives one dialog through random cycles and predicts the outcome of each before the dialog acts.
 * RunSoak keeps a byte-for-byte copy of the log in memory, and MarkOffsets tells it which byte an
 * update of each record may change. A cycle puts its mark into that copy, has the dialog update
 * the same rows, then reads the file back and compares the two. Wrong messages or a wrong row
 * count end the run, while a differing file is only counted, so that Report can still give the
 * figures.
 */
#include "soak.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "bench_support.h"
#include "cardwatch_side.h"
#include "framework/decimal_text.h"
#include "res/messages.h"

namespace cwbench {
namespace {

constexpr char kLogName[] = "orivel.ovd";
constexpr char kControlFile[] = "orivel.ctl";

// What one cycle may do.
constexpr int kMostTicks = 50;
constexpr char kFirstMark = 0x21;  // printable ASCII but the space
constexpr char kLastMark = 0x7E;
constexpr int kSortableColumns[] = {0, 7, 8, 9};  // No, Freq, Mode, Code

// Samples are taken after this cycle (the start-up of every cache is over by
// then), every kSampleEvery cycles and at the end; growth counts from the first.
constexpr int kFirstSampleCycle = 10;
constexpr int kSampleEvery = 100;

// No file offset can reach this value, so it stands apart from every real position, offset 0
// included.
constexpr std::size_t kNoMark = static_cast<std::size_t>(-1);
constexpr std::size_t kTabsBeforeQsl = 4;
constexpr std::size_t kReceiptMarkInQsl = 2;

// Where each record's receipt mark lies in the file (kNoMark when its QSL
// field is too short to hold one), read as the library reads lines.
std::vector<std::size_t> MarkOffsets(const std::vector<char>& log) {
  // Entry i belongs to record i + 1, so empty lines and lines starting with "#" must add no entry,
  // while a record without room for a mark must still add one.
  std::vector<std::size_t> offsets;
  std::size_t at = 0;
  while (at < log.size()) {
    std::size_t end = at;
    while (end < log.size() && log[end] != '\n') ++end;
    std::size_t lineEnd = end > at && log[end - 1] == '\r' ? end - 1 : end;
    if (lineEnd > at && log[at] != '#') {
      // Stops just past the fourth tab. A line with fewer tabs leaves field at lineEnd, which
      // makes the QSL field empty.
      std::size_t field = at;
      for (std::size_t tabs = 0; tabs < kTabsBeforeQsl && field < lineEnd; ++field) {
        if (log[field] == '\t') ++tabs;
      }
      std::size_t qslEnd = field;
      while (qslEnd < lineEnd && log[qslEnd] != '\t') ++qslEnd;
      // A QSL field of three bytes starting at offset 30 has its mark at 32; one of two bytes
      // gives kNoMark.
      offsets.push_back(qslEnd - field > kReceiptMarkInQsl ? field + kReceiptMarkInQsl : kNoMark);
    }
    at = end + 1;
  }
  return offsets;
}

// Reads the whole file into buffer, keeping its capacity from cycle to cycle.
bool ReadInto(const char* path, std::vector<char>& buffer) {
  // Sharing for writing lets this open succeed while another handle still has the log open for
  // writing.
  const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(file, &size) != FALSE;
  if (ok) buffer.resize(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (ok && done < buffer.size()) {
    DWORD got = 0;
    // A read that yields no bytes counts as failure; otherwise a file that became shorter after
    // its size was taken would keep this loop going forever.
    ok = ReadFile(file, buffer.data() + done, static_cast<DWORD>(buffer.size() - done), &got, nullptr) && got > 0;
    done += got;
  }
  CloseHandle(file);
  return ok;
}

std::string Counted(const char* pattern, int count) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, count);
  return text;
}

struct Sample {
  int cycle = 0;
  ProcessCounters counters;
};

// Sums over all cycles. ticked equals written plus refused, since each ticked row is counted as
// one or the other; refused thus includes rows whose record has no place for a mark.
struct Totals {
  long long listed = 0, ticked = 0, written = 0, refused = 0;
  int emptyLists = 0;
  int modelMismatches = 0;
  std::string firstMismatch;
  std::vector<double> cycleMs;
};

// The soak's figures (bench_support.h: Figures); the counters of each sample
// as soak.sample.<cycle>.<counter>.
Figures Report(const SoakOptions& options, int records, int refusedRecords, const Totals& totals,
               const std::vector<Sample>& samples) {
  Figures f("soak");
  f.Count("soak.cycles", options.cycles);
  f.Count("soak.records", records);
  f.Count("soak.refuse_every", options.refuseEvery);
  f.Count("soak.refusing_records", refusedRecords);
  f.Count("soak.most_ticks", kMostTicks);
  f.Count("soak.first_sample_cycle", kFirstSampleCycle);
  f.Count("soak.sample_every", kSampleEvery);
  f.Count("soak.rows_listed", totals.listed);
  f.Count("soak.rows_ticked", totals.ticked);
  f.Count("soak.marks_written", totals.written);
  f.Count("soak.writes_refused", totals.refused);
  f.Count("soak.empty_searches", totals.emptyLists);
  f.Number("soak.median_cycle_ms", Median(totals.cycleMs));
  f.Count("soak.model_mismatches", totals.modelMismatches);
  // This key is present only after a mismatch, so a reader of the figures must allow for its
  // absence.
  if (totals.modelMismatches > 0) f.Text("soak.first_mismatch", totals.firstMismatch);
  for (const Sample& sample : samples) {
    const std::string at = "soak.sample." + std::to_string(sample.cycle) + ".";
    f.Count(at + "private_bytes", sample.counters.privateBytes);
    f.Count(at + "handles", sample.counters.handles);
    f.Count(at + "gdi_objects", sample.counters.gdiObjects);
    f.Count(at + "user_objects", sample.counters.userObjects);
  }
  f.Text("soak.counters_source", CountersSource());
  return f;
}

}  // namespace

Figures RunSoak(const SoakOptions& options) {
  // Eleven cycles are the least that give two samples, after cycles 10 and 11, and so a growth to
  // report.
  if (options.cycles <= kFirstSampleCycle) Fail("a soak needs more than " + std::to_string(kFirstSampleCycle) + " cycles");
  if (!CopyFileA(options.log.c_str(), kLogName, FALSE)) Fail("cannot copy " + options.log + " to " + kLogName);
  std::vector<char> model;
  if (!ReadInto(kLogName, model)) Fail("cannot read the soak log");
  const std::vector<std::size_t> markAt = MarkOffsets(model);
  const int records = static_cast<int>(markAt.size());

  // The library refuses the writes of every refuseEvery-th record.
  std::string refuse = "refuse_write=";
  int refusedRecords = 0;
  // With refuseEvery 37 and 100 records the line becomes "refuse_write=37,74" and refusedRecords
  // 2. The refused lambda below must pick the same records, or the predicted counts go wrong.
  for (int record = options.refuseEvery; record <= records; record += options.refuseEvery, ++refusedRecords) {
    refuse += (refusedRecords > 0 ? "," : "") + std::to_string(record);
  }
  if (!WriteFileBytes(kControlFile, refuse + "\r\n")) Fail("cannot write the control file");
  auto refused = [&](int record) { return record % options.refuseEvery == 0; };

  // Every choice draws from this one generator, so an added or moved draw changes all that follows
  // for the same seed.
  std::mt19937 random(options.seed);
  auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::vector<char> log;
  // Reserved before the first sample, so that this buffer's own growth does not show up as growth
  // of the process.
  log.reserve(model.size());
  Totals totals;
  std::vector<Sample> samples;
  {
    CardWatchWindow window;  // open for the whole evening
    for (int cycle = 1; cycle <= options.cycles; ++cycle) {
      const double started = NowMs();
      window.SetHideN(uniform(0, 1) == 1);
      window.Search(std::to_string(uniform(1, records)).c_str(), -1);
      window.ClickHeader(kSortableColumns[uniform(0, static_cast<int>(std::size(kSortableColumns)) - 1)]);

      // Read after the sort, because the ticks go by row position and the model needs the record
      // that now stands there.
      const std::vector<int> rowNumbers = window.RowRecordNumbers();
      const int rows = static_cast<int>(rowNumbers.size());
      std::vector<int> order(static_cast<std::size_t>(rows));
      std::iota(order.begin(), order.end(), 0);
      std::shuffle(order.begin(), order.end(), random);
      // Cutting a shuffled list of all rows gives distinct rows in random order. With 8 rows and a
      // draw of 20 all 8 are ticked; a draw of 0 ticks none.
      order.resize(static_cast<std::size_t>(std::min(rows, uniform(0, kMostTicks))));
      const char mark[] = {static_cast<char>(uniform(kFirstMark, kLastMark)), '\0'};

      int held = 0, failed = 0;
      for (int row : order) {
        const int record = rowNumbers[static_cast<std::size_t>(row)];
        // Record numbers start at 1 and markAt at 0. A number outside the log is treated like a
        // record without a mark.
        const std::size_t at = record >= 1 && record <= records ? markAt[static_cast<std::size_t>(record - 1)] : kNoMark;
        if (at == kNoMark || refused(record)) {
          ++failed;
          continue;
        }
        model[at] = mark[0];
        ++held;
      }
      const std::vector<std::string> shown = window.UpdateTicked(order, mark);
      std::vector<std::string> expected;
      // The order matters in the comparison: the updated message comes first, and a count of zero
      // has no message. Ten ticks with one refused expect "held" 9, then "failed" 1, and nine rows
      // fewer in the list.
      if (rows > 0 && held > 0) expected.push_back(Counted(cw::msg::kUpdatedPattern, held));
      if (rows > 0 && failed > 0) expected.push_back(Counted(cw::msg::kNotUpdatedPattern, failed));
      if (shown != expected || window.RowCount() != rows - held) {
        Fail("cycle " + std::to_string(cycle) + ": the update of " + std::to_string(order.size()) +
             " ticked rows did not end as the model says");
      }

      if (!ReadInto(kLogName, log)) Fail("cannot read the log after cycle " + std::to_string(cycle));
      // Comparing the whole file also catches a change outside the marks. If one side is merely
      // longer, the reported byte is the length of the shorter.
      if (log != model) {
        std::size_t at = 0;
        while (at < log.size() && at < model.size() && log[at] == model[at]) ++at;
        if (totals.modelMismatches++ == 0) {
          totals.firstMismatch = "cycle " + std::to_string(cycle) + ", byte " + std::to_string(at);
        }
        model = log;  // later cycles are checked against what the file holds now
      }
      totals.listed += rows;
      totals.ticked += static_cast<long long>(order.size());
      totals.written += held;
      totals.refused += failed;
      if (rows == 0) ++totals.emptyLists;
      // The time includes reading the log back and comparing it, but not the sampling below.
      totals.cycleMs.push_back(NowMs() - started);

      // A run of 250 cycles samples after 10, 100, 200 and 250. The joined conditions keep a last
      // cycle such as 500 from being sampled twice.
      if (cycle == kFirstSampleCycle || cycle % kSampleEvery == 0 || cycle == options.cycles) {
        PumpPending();
        samples.push_back(Sample{cycle, SampleProcessCounters()});
        std::fprintf(stderr, "soak: cycle %d, %.0f ms a cycle\n", cycle, Median(totals.cycleMs));
        std::fflush(stderr);
      }
    }
  }
  DeleteFileA(kControlFile);
  DeleteFileA(kLogName);
  return Report(options, records, refusedRecords, totals, samples);
}

}  // namespace cwbench
