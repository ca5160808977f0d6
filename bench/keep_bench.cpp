// What CardWatch adds to each record of a walk, timed apart from the library:
// the search's keep of a record it does not list (the find box's entry, its
// detail and its code), and the award window's count of a record. A log's
// records are read once through the stand-in library and held in memory;
// each run then puts them, one after the other, into one record buffer as
// the library fills it (the leading fields copied, the Freq and Mode
// addresses set) and hands that buffer on. The bare loop does only the copy;
// what each side costs per record is its loop less the bare one. Prints
// medians of several runs as figures (bench_support.h: Figures).
//
//   cardwatch_keep_bench [--runs N] [--parts keep,count] LOG
//
// --parts runs only those loops beside the bare one (to count a loop's
// instructions apart, say).
// LOG is a stand-in log; it is copied into the current folder as orivel.ovd.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "awards/award_marks.h"
#include "awards/award_tally.h"
#include "awards/program_country_file.h"
#include "awardwindow/award_walk.h"
#include "baseline_side.h"
#include "bench_support.h"
#include "hostlog/log_record.h"
#include "qsllist/operations.h"
#include "unlisted/unlisted_contacts.h"

namespace cwbench {
namespace {

constexpr int kDefaultRuns = 9;
constexpr char kLogName[] = "orivel.ovd";
// The leading fields every side reads: call, date, time, code, the QSL status.
constexpr std::size_t kHeadBytes = cw::orivel::kHisOffset;
// Where the interned Freq and Mode texts live: below 4 GB, as the record's
// 32-bit address fields need.
constexpr std::size_t kTextRoom = 1u << 20;

struct HeldRecord {
  unsigned char head[kHeadBytes];
  std::uint32_t freq;
  std::uint32_t mode;
};

// Each distinct text once, in memory a 32-bit address reaches.
class CTextPool {
 public:
  CTextPool()
      : base_(static_cast<char*>(VirtualAlloc(nullptr, kTextRoom, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE))) {
    if (base_ == nullptr || reinterpret_cast<std::uintptr_t>(base_) + kTextRoom > UINT32_MAX) {
      Fail("no memory below 4 GB for the texts");
    }
  }
  ~CTextPool() { VirtualFree(base_, 0, MEM_RELEASE); }
  CTextPool(const CTextPool&) = delete;
  CTextPool& operator=(const CTextPool&) = delete;

  std::uint32_t Address(const char* text) {
    const std::string key = text != nullptr ? text : "";
    auto found = placed_.find(key);
    if (found != placed_.end()) return found->second;
    if (used_ + key.size() + 1 > kTextRoom) Fail("too many distinct texts");
    std::memcpy(base_ + used_, key.c_str(), key.size() + 1);
    const auto address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(base_ + used_));
    used_ += key.size() + 1;
    placed_.emplace(key, address);
    return address;
  }

 private:
  char* base_;
  std::size_t used_ = 0;
  std::map<std::string, std::uint32_t> placed_;
};

std::vector<HeldRecord> ReadLog(CTextPool& texts) {
  BareLibrary library;
  const int count = library.Probe();
  library.Open();
  std::vector<HeldRecord> records;
  records.reserve(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) {
    const unsigned char* record = library.Record(n);
    if (record == nullptr) Fail("record " + std::to_string(n) + " does not read");
    HeldRecord held;
    std::memcpy(held.head, record, kHeadBytes);
    held.freq = texts.Address(cw::orivel::TextAt(record, cw::orivel::kFreqAddress));
    held.mode = texts.Address(cw::orivel::TextAt(record, cw::orivel::kModeAddress));
    records.push_back(held);
  }
  library.Close();
  return records;
}

// Hands every record, in the buffer as the library fills it, to use; milliseconds.
template <typename Use>
double Walk(const std::vector<HeldRecord>& records, Use&& use) {
  static unsigned char buffer[cw::orivel::kRecordSize];
  const double start = NowMs();
  int number = 0;
  for (const HeldRecord& held : records) {
    std::memcpy(buffer, held.head, kHeadBytes);
    cw::orivel::StoreU32(buffer + cw::orivel::kFreqAddress, held.freq);
    cw::orivel::StoreU32(buffer + cw::orivel::kModeAddress, held.mode);
    use(buffer, ++number);
  }
  return NowMs() - start;
}

// Whether the search keeps the record rather than list it (the bench's logs carry no N marks).
bool Received(const unsigned char* record) { return !cw::IsBlankMark(record[cw::orivel::kReceiptMarkOffset]); }

// Where the bare loop puts the byte it reads, so that the copy is made.
volatile unsigned char g_sink;

}  // namespace
}  // namespace cwbench

int main(int argc, char** argv) {
  using namespace cwbench;
  int runs = kDefaultRuns;
  std::string log;
  std::string parts = "keep,count";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if (arg == "--parts" && i + 1 < argc) {
      parts = argv[++i];
    } else {
      log = arg;
    }
  }
  if (log.empty() || runs < 1) Fail("usage: cardwatch_keep_bench [--runs N] LOG");
  if (!CopyFileA(log.c_str(), kLogName, FALSE)) Fail("cannot copy " + log);
  CTextPool texts;
  const std::vector<HeldRecord> records = ReadLog(texts);
  const cw::awards::CCountryFile& countries = cw::awards::ProgramCountryFile();
  const cw::awards::CAwardMarks marks("");
  long long kept = 0;
  for (const HeldRecord& held : records) kept += Received(held.head) ? 1 : 0;

  std::vector<double> bare, keep, count;
  cw::CUnlistedContacts unlisted;
  for (int run = 0; run < runs; ++run) {
    bare.push_back(Walk(records, [](const unsigned char* record, int) {
      g_sink = record[cw::orivel::kReceiptMarkOffset];
    }));
    if (parts.find("keep") != std::string::npos) {
      unlisted.Clear();
      unlisted.Expect(static_cast<long long>(records.size()));
      keep.push_back(Walk(records, [&](const unsigned char* record, int number) {
        if (Received(record)) cw::KeepUnlisted(unlisted, record, number);
      }));
    }
    if (parts.find("count") != std::string::npos) {
      cw::awards::CAwardTally tally;
      cw::awardwindow::CContactCounter counter(tally, countries, marks);
      count.push_back(Walk(records, [&](const unsigned char* record, int) { counter.Count(record); }));
      counter.Flush();
    }
    std::fprintf(stderr, "keep bench: run %d: bare %.1f ms, keep %.1f ms, count %.1f ms\n", run + 1, bare.back(),
                 keep.empty() ? 0.0 : keep.back(), count.empty() ? 0.0 : count.back());
  }
  unlisted.Clear();
  const double perRecordNs = 1e6 / static_cast<double>(records.size());
  Figures figures("keep");
  figures.Count("keep.records", static_cast<long long>(records.size()));
  figures.Count("keep.kept", kept);
  figures.Count("keep.runs", runs);
  figures.Number("keep.bare_ms", Median(bare));
  if (!keep.empty()) {
    figures.Number("keep.keep_ms", Median(keep));
    figures.Number("keep.keep_ns_per_kept", (Median(keep) - Median(bare)) * 1e6 / static_cast<double>(kept));
  }
  if (!count.empty()) {
    figures.Number("keep.count_ms", Median(count));
    figures.Number("keep.count_ns_per_record", (Median(count) - Median(bare)) * perRecordNs);
  }
  figures.Write("");
  return 0;
}
