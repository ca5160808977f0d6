// The awards core's costs, apart from any window: reading the real country
// file, EntityOf per call, and what and how far a contact counts (KeysOf and
// the tally) per contact over a log of 1,000,000 contacts. Prints medians
// of several runs as figures (bench_support.h: Figures).
//
//   cardwatch_awards_bench [cty.csv] [runs]
// The country file defaults to the build's copy (cty.csv in the folder
// above the program's).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "awards/award_keys.h"
#include "awards/award_tally.h"
#include "awards/country_file.h"
#include "bench_support.h"

namespace {

constexpr int kDefaultRuns = 15;
constexpr int kContacts = 1000000;

// A fixed sequence, so every run and every machine sees the same data.
unsigned g_seed = 4242;
unsigned Next() {
  g_seed = g_seed * 1103515245u + 12345u;
  return g_seed >> 8;
}

// A Japanese operator's log: mostly Japan, then the usual DX, some portable
// forms and a few calls nothing places.
struct CallForm {
  const char* pattern;  // %c: a letter, %u: a digit
  int weight;
};
constexpr CallForm kForms[] = {
    {"J%c%u%c%c%c", 60}, {"7K%u%c%c%c", 5},  {"W%u%c%c", 6},       {"K%u%c%c%c", 4},     {"DL%u%c%c%c", 3},
    {"UA%u%c%c%c", 3},   {"BY%u%c%c", 2},    {"HL%u%c%c%c", 3},    {"VK%u%c%c%c", 2},    {"J%c%u%c%c%c/%u", 5},
    {"J%c%u%c%c%c/P", 2}, {"KH6/J%c%u%c%c", 1}, {"J%c%u%c%c%c/MM", 1}, {"Q%u%c%c", 1},
};

std::string MakeCall() {
  int total = 0;
  for (const CallForm& form : kForms) total += form.weight;
  int pick = static_cast<int>(Next() % static_cast<unsigned>(total));
  const CallForm* chosen = &kForms[0];
  for (const CallForm& form : kForms) {
    if (pick < form.weight) {
      chosen = &form;
      break;
    }
    pick -= form.weight;
  }
  std::string call;
  for (const char* c = chosen->pattern; *c; ++c) {
    if (c[0] == '%' && c[1] == 'c') {
      call += static_cast<char>('A' + Next() % 26);
      ++c;
    } else if (c[0] == '%' && c[1] == 'u') {
      call += static_cast<char>('0' + Next() % 10);
      ++c;
    } else {
      call += *c;
    }
  }
  return call;
}

std::string MakeCode() {
  const unsigned prefecture = Next() % 50;  // 48 and 49: no prefecture
  char code[16];
  switch (Next() % 4) {
    case 0: std::snprintf(code, sizeof code, "%02u%03u", prefecture, Next() % 100); break;         // county
    case 1: std::snprintf(code, sizeof code, "%02u%02u%02u", prefecture, Next() % 30, Next() % 20); break;  // ward
    default: std::snprintf(code, sizeof code, "%02u%02u", prefecture, Next() % 60); break;          // city
  }
  return code;
}

std::string DefaultCountryFile() {
  std::string path = cwbench::ProgramPath();
  for (int folder = 0; folder < 2; ++folder) path = path.substr(0, path.find_last_of("\\/"));
  return path + "\\cty.csv";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : DefaultCountryFile();
  const int runs = argc > 2 ? std::atoi(argv[2]) : kDefaultRuns;
  const std::string bytes = cwbench::ReadFileBytes(path);
  if (bytes.empty()) cwbench::Fail("cannot read the country file " + path);

  // The first copy's memory, before any other's freed blocks could serve it.
  const long long before = cwbench::CommittedPrivateBytes();
  cw::awards::CCountryFile countries;
  if (!countries.Parse(bytes.data(), bytes.size())) cwbench::Fail("no entity in " + path);
  const long long held = cwbench::CommittedPrivateBytes() - before;

  std::vector<double> parse;
  for (int run = 0; run < runs; ++run) {
    cw::awards::CCountryFile countries;
    const double start = cwbench::NowMs();
    if (!countries.Parse(bytes.data(), bytes.size())) cwbench::Fail("no entity in " + path);
    parse.push_back(cwbench::NowMs() - start);
  }
  std::vector<std::string> calls, codes;
  calls.reserve(kContacts);
  codes.reserve(kContacts);
  for (int i = 0; i < kContacts; ++i) {
    calls.push_back(MakeCall());
    codes.push_back(MakeCode());
  }

  std::vector<double> entity, tally;
  long long placed = 0;
  int confirmedPrefectures = 0, workedCities = 0;
  for (int run = 0; run < runs; ++run) {
    placed = 0;
    double start = cwbench::NowMs();
    for (const std::string& call : calls) placed += countries.EntityOf(call.c_str()) != cw::awards::kNoEntity;
    entity.push_back(cwbench::NowMs() - start);

    cw::awards::CAwardTally counts;
    start = cwbench::NowMs();
    for (int i = 0; i < kContacts; ++i) {
      const cw::awards::AwardKeys keys = cw::awards::KeysOf(countries, calls[i].c_str(), codes[i].c_str());
      if (i % 3 == 0) {
        counts.AddConfirmed(keys);
      } else {
        counts.AddWorked(keys);
      }
    }
    tally.push_back(cwbench::NowMs() - start);
    confirmedPrefectures = counts.Confirmed(cw::awards::Award::kWaja);
    workedCities = counts.Worked(cw::awards::Award::kJcc);
  }

  cwbench::Figures f("awards");
  f.Text("awards.country_file_version", countries.Version());
  f.Count("awards.country_file_bytes", static_cast<long long>(bytes.size()));
  f.Count("awards.entities", static_cast<long long>(countries.EntityCount()));
  f.Count("awards.runs", runs);
  f.Number("awards.parse_median_ms", cwbench::Median(parse));
  f.Count("awards.parsed_private_bytes", held);
  f.Count("awards.calls", kContacts);
  f.Count("awards.calls_placed", placed);
  f.Number("awards.entity_of_median_ms", cwbench::Median(entity));
  f.Number("awards.entity_of_ns_per_call", cwbench::Median(entity) * 1e6 / kContacts);
  f.Number("awards.keys_and_tally_median_ms", cwbench::Median(tally));
  f.Number("awards.keys_and_tally_ns_per_contact", cwbench::Median(tally) * 1e6 / kContacts);
  f.Count("awards.prefectures_confirmed", confirmedPrefectures);
  f.Count("awards.cities_worked", workedCities);
  f.Write("");
  return 0;
}
