// The undo item's plan against the size of the journal: what start-up, every
// opening of the system menu and the undo itself pay to learn what undo
// would take back. The same last update stands at the end of a journal of
// about 1 KB and of one with years of older batches before it.
//
//   cardwatch_journal_bench [--runs N] [--older-mb MB] [--work FOLDER] [--out FILE]
//
// The figures go to standard output and, with --out, to FILE, as data
// (bench_support.h: Figures; scripts/bench_report.py makes the table).
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "journal/journal_file.h"
#include "journal/journal_text.h"
#include "journal/undo.h"
#include "res/resource.h"

namespace cwbench {
namespace {

constexpr int kDefaultRuns = 101;
constexpr long long kDefaultOlderMb = 200;
constexpr long long kBytesPerMb = 1024 * 1024;
// Each older update writes this many marks, and is followed by its undo.
constexpr int kOlderWrites = 1000;
// The last update, the one the menu offers to undo.
constexpr int kLastWrites = 10;

using cw::journal::BatchKind;

std::string Line(const std::string& text) { return text + "\r\n"; }

SYSTEMTIME BatchTime(int day) {
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 1 + static_cast<WORD>(day % 12);
  t.wDay = 1 + static_cast<WORD>(day % 28);
  t.wHour = 20;
  return t;
}

// One complete batch of `writes` as CardWatch writes it: the batch line, the
// write lines, the outcomes, the end line. An update writes its mark over a
// blank; its undo writes the blank back.
std::string Batch(BatchKind kind, int day, int writes) {
  const bool update = kind == BatchKind::kUpdate;
  std::string text = Line(cw::journal::BatchLine(BatchTime(day), kind, '*'));
  for (int i = 1; i <= writes; ++i) {
    const cw::ContactTexts contact = {"JA" + std::to_string(i % 10) + "X" + std::to_string(i), "26/12/01", "1230"};
    text += Line(cw::journal::WriteLine(kind, i * 7, contact, update ? ' ' : '*', update ? '*' : ' '));
  }
  for (int i = 1; i <= writes; ++i) text += Line(cw::journal::ResultLine(i * 7, cw::journal::WriteOutcome::kHeld));
  return text + Line(cw::journal::EndLine(writes));
}

// Writes the folder's journal: older batches up to about olderBytes, then the last update.
void WriteJournal(const std::string& folder, long long olderBytes, const std::string& last) {
  HANDLE file = CreateFileA(cw::journal::JournalPath(folder).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) Fail("cannot write the journal");
  const std::string older = Batch(BatchKind::kUpdate, 1, kOlderWrites) + Batch(BatchKind::kUndo, 2, kOlderWrites);
  long long written = 0;
  DWORD done = 0;
  while (written + static_cast<long long>(older.size()) <= olderBytes) {
    if (!WriteFile(file, older.data(), static_cast<DWORD>(older.size()), &done, nullptr)) Fail("journal: write");
    written += done;
  }
  if (!WriteFile(file, last.data(), static_cast<DWORD>(last.size()), &done, nullptr)) Fail("journal: write");
  CloseHandle(file);
}

long long JournalBytes(const std::string& folder) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(cw::journal::JournalPath(folder).c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// One journal in a folder of its own, and what refreshing the undo item costs there.
struct Journal {
  std::string folder;
  long long bytes = 0;
  std::vector<double> samples;  // one refresh of the undo item each, ms
  int count = 0;                // what the plan offers
  // ORIVEL's folder as the main window would hold it: the journal's folder as the log's.
  cw::OrivelFolder Orivel() const { return cw::OrivelFolder{folder, std::string()}; }
};

// Refreshes the undo item of a real system menu in each folder in turn, run
// after run, so that both journals meet the machine alike.
void Measure(std::vector<Journal>& journals, int runs) {
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, SC_CLOSE, "Close");
  for (Journal& journal : journals) {
    // Start-up's read, untimed: the file is in the cache then.
    cw::journal::AddUndoMenuItem(menu, SC_CLOSE, journal.Orivel());
    DeleteMenu(menu, IDM_UNDO_UPDATE, MF_BYCOMMAND);
    journal.bytes = JournalBytes(journal.folder);
    journal.count = cw::journal::UndoableMarkCount(journal.Orivel());
  }
  cw::journal::AddUndoMenuItem(menu, SC_CLOSE, journals.front().Orivel());
  for (int run = 0; run < runs; ++run) {
    for (Journal& journal : journals) {
      const cw::OrivelFolder orivel = journal.Orivel();
      const double start = NowMs();
      cw::journal::RefreshUndoMenuItem(menu, orivel);
      journal.samples.push_back(NowMs() - start);
    }
  }
  DestroyMenu(menu);
}

int Run(int argc, char** argv) {
  int runs = kDefaultRuns;
  long long olderMb = kDefaultOlderMb;
  std::string work, out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) Fail("missing value after " + arg);
    const std::string value = argv[++i];
    if (arg == "--runs") {
      runs = std::atoi(value.c_str());
    } else if (arg == "--older-mb") {
      olderMb = std::atoll(value.c_str());
    } else if (arg == "--work") {
      work = value;
    } else if (arg == "--out") {
      out = value;
    } else {
      Fail("usage: cardwatch_journal_bench [--runs N] [--older-mb MB] [--work FOLDER] [--out FILE]");
    }
  }
  if (runs < 1) Fail("runs must be at least 1");
  if (!work.empty() && !SetCurrentDirectoryA(work.c_str())) Fail("cannot enter " + work);

  char here[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, here);
  std::vector<Journal> journals(2);
  journals[0].folder = std::string(here) + "\\small";
  journals[1].folder = std::string(here) + "\\large";
  const std::string last = Batch(BatchKind::kUpdate, 3, kLastWrites);
  for (std::size_t i = 0; i < journals.size(); ++i) {
    CreateDirectoryA(journals[i].folder.c_str(), nullptr);
    WriteJournal(journals[i].folder, i == 0 ? 0 : olderMb * kBytesPerMb, last);
  }
  Measure(journals, runs);
  for (const Journal& journal : journals) {
    DeleteFileA(cw::journal::JournalPath(journal.folder).c_str());
    if (journal.count != kLastWrites) Fail("the plan does not offer the last update");
  }
  Figures f("journal");
  f.Count("journal.runs", runs);
  f.Count("journal.older_mb", olderMb);
  f.Count("journal.older_marks", kOlderWrites);
  f.Count("journal.last_marks", kLastWrites);
  const char* const names[] = {"journal.small.", "journal.large."};  // journals[0], journals[1]
  for (std::size_t i = 0; i < journals.size(); ++i) {
    f.Count(std::string(names[i]) + "bytes", journals[i].bytes);
    f.Number(std::string(names[i]) + "ms", Median(journals[i].samples));
    f.Count(std::string(names[i]) + "marks_offered", journals[i].count);
  }
  const double smallMs = Median(journals[0].samples);
  f.Number("journal.ratio", smallMs > 0 ? Median(journals[1].samples) / smallMs : 0);
  f.Write(out);
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace cwbench

int main(int argc, char** argv) { return cwbench::Run(argc, argv); }
