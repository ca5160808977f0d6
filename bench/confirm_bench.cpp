// Ticking rows from a confirmation file, timed apart from any window: a file
// of 100,000 confirmations (LoTW's size for a busy station) read and matched
// against a list of 5000 rows and 100,000 contacts the search kept (received).
// A share of the listed stations were worked again within minutes, so their
// confirmations compete for rows; some records are satellite contacts (BAND
// and BAND_RX), some say N (not confirmations). Prints the median of several
// runs as figures (bench_support.h: Figures).
//
//   cardwatch_confirm_bench [runs]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "adif/adif_reader.h"
#include "bench_support.h"
#include "confirm/band.h"
#include "confirm/matcher.h"
#include "confirm/mode_group.h"

namespace {

constexpr int kRows = 5000;
constexpr int kConfirmations = 100000;
constexpr int kKept = 100000;
constexpr int kDefaultRuns = 7;
// One listed contact in this many has a second contact of its station minutes later.
constexpr int kWorkedAgainEvery = 5;
constexpr int kWorkedAgainMinutes = 12;
// One confirmation in this many is of a kept contact, one in this many says N,
// one in this many is a satellite contact.
constexpr int kKeptEvery = 10;
constexpr int kNotConfirmedEvery = 7;
constexpr int kSatelliteEvery = 50;
// One confirmation in this many is of a listed row; the others name stations
// and contacts the list does not hold, as most of a full download does.
constexpr int kListedEvery = 25;

struct Radio {
  const char* logFreq;
  const char* adifBand;
  const char* mode;
};
constexpr Radio kRadios[] = {{"7", "40m", "CW"},   {"14", "20m", "SSB"}, {"21", "15m", "FT8"},
                             {"144", "2m", "FM"},  {"430", "70cm", "FM"}, {"3.5", "80m", "CW"}};
constexpr int kRadioCount = static_cast<int>(sizeof kRadios / sizeof kRadios[0]);

// A fixed sequence, so every run and every machine sees the same data.
unsigned g_seed = 12345;
unsigned Next() {
  g_seed = g_seed * 1103515245u + 12345u;
  return g_seed >> 8;
}

std::string CallOf(unsigned n) {
  char call[16];
  std::snprintf(call, sizeof call, "J%c%u%c%c%c", "AEFGHIJKLMNOPRS"[n % 15], n / 15 % 10, 'A' + n / 150 % 26,
                'A' + n / 3900 % 26, 'A' + n / 101400 % 26);
  return call;
}

std::string Field(const char* name, const std::string& value) {
  return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + value;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : kDefaultRuns;
  std::vector<cw::confirm::ListedRow> rows;
  struct Contact {
    std::string call;
    int day, minute, radio;
  };
  std::vector<Contact> contacts;
  for (int i = 0; i < kRows; ++i) {
    Contact c{CallOf(Next() % 200000), static_cast<int>(Next() % 28) + 1, static_cast<int>(Next() % 1380),
              static_cast<int>(Next() % kRadioCount)};
    if (i % kWorkedAgainEvery == 1) {  // the station of the row before, again
      c = contacts.back();
      c.minute += kWorkedAgainMinutes;
    }
    char date[16], time[8];
    std::snprintf(date, sizeof date, "24/05/%02d", c.day);
    std::snprintf(time, sizeof time, "%02d%02d", c.minute / 60, c.minute % 60);
    cw::confirm::ListedRow row;
    row.call = c.call;
    row.date = date;
    row.time = time;
    row.freq = kRadios[c.radio].logFreq;
    row.mode = kRadios[c.radio].mode;
    rows.push_back(row);
    contacts.push_back(c);
  }
  cw::confirm::SearchedContacts searched;
  std::vector<Contact> kept;
  for (int i = 0; i < kKept; ++i) {
    const Contact c{CallOf(Next() % 200000), static_cast<int>(Next() % 28) + 1, static_cast<int>(Next() % 1440),
                    static_cast<int>(Next() % kRadioCount)};
    kept.push_back(c);
    const long long minutes = cw::confirm::UtcMinutes(20240500 + c.day, c.minute / 60 * 100 + c.minute % 60);
    searched.kept.push_back({c.call, minutes, cw::confirm::BandOfLogFreq(kRadios[c.radio].logFreq),
                             cw::confirm::GroupOfMode(kRadios[c.radio].mode)});
  }
  std::string file = "<ADIF_VER:5>3.1.4<PROGRAMID:4>LoTW<EOH>\n";
  for (int i = 0; i < kConfirmations; ++i) {
    Contact c;
    if (i % kListedEvery == 0) {
      c = contacts[Next() % kRows];
    } else if (i % kKeptEvery == 1) {
      c = kept[Next() % kKept];
    } else {
      c = {CallOf(Next() % 2000000 + 200000), static_cast<int>(Next() % 28) + 1, static_cast<int>(Next() % 1440),
           static_cast<int>(Next() % kRadioCount)};
    }
    char date[16], time[8];
    std::snprintf(date, sizeof date, "202405%02d", c.day);
    std::snprintf(time, sizeof time, "%02d%02d00", c.minute / 60, c.minute % 60);
    const std::string receive = i % kSatelliteEvery == 2 ? Field("BAND_RX", "70cm") + Field("PROP_MODE", "SAT") +
                                                               Field("SAT_NAME", "AO-91")
                                                         : std::string();
    file += Field("CALL", c.call) + Field("BAND", kRadios[c.radio].adifBand) + receive +
            Field("MODE", kRadios[c.radio].mode) + Field("QSO_DATE", date) + Field("TIME_ON", time) +
            Field("QSL_RCVD", i % kNotConfirmedEvery == 3 ? "N" : "Y") + "<EOR>\n";
  }

  std::vector<double> samples;
  std::size_t ticked = 0, notListed = 0;
  for (int run = 0; run < runs; ++run) {
    const double start = cwbench::NowMs();
    const cw::adif::ReadResult read = cw::adif::ReadAdif(file.data(), file.size());
    const cw::confirm::MatchResult match =
        cw::confirm::MatchConfirmations(read.records, rows, cw::confirm::LogTimeZone::kUtc, searched);
    samples.push_back(cwbench::NowMs() - start);
    ticked = match.rowsToTick.size();
    notListed = static_cast<std::size_t>(match.notListed);
  }
  cwbench::Figures f("confirm");
  f.Count("confirm.confirmations", kConfirmations);
  f.Count("confirm.file_bytes", static_cast<long long>(file.size()));
  f.Count("confirm.rows", kRows);
  f.Count("confirm.rows_ticked", static_cast<long long>(ticked));
  f.Count("confirm.kept", kKept);
  f.Count("confirm.kept_confirmed", static_cast<long long>(notListed));
  f.Count("confirm.runs", runs);
  f.Number("confirm.median_ms", cwbench::Median(samples));
  f.Write("");
  return 0;
}
