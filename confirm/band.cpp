#include "confirm/band.h"

#include <cstdlib>
#include <cstring>

namespace cw::confirm {
namespace {

struct Band {
  const char* adifName;  // as ADIF names it, lower case
  const char* label;     // as a log names it, in MHz
  double lowMhz;         // from here ...
  double highMhz;        // ... to here, both included
};

// ADIF's band list, edge for edge, except that a band reaches down to its
// label where logs name it by a figure below the edge (10 for 30 m, 1200
// for 23 cm). 5 m's "54" so reaches into 6 m's top: there the band above wins.
constexpr Band kBands[] = {
    {"2190m", "0.136", 0.135, 0.1378},      {"630m", "0.475", 0.472, 0.479},  // ADIF: 0.1357, "135 kHz" here
    {"560m", "0.502", 0.501, 0.504},        {"160m", "1.9", 1.8, 2.0},
    {"80m", "3.5", 3.5, 4.0},               {"60m", "5", 5.0, 5.45},  // ADIF: 5.06
    {"40m", "7", 7.0, 7.3},                 {"30m", "10", 10.0, 10.15},  // ADIF: 10.1
    {"20m", "14", 14.0, 14.35},             {"17m", "18", 18.0, 18.168},  // ADIF: 18.068
    {"15m", "21", 21.0, 21.45},             {"12m", "24", 24.0, 24.99},  // ADIF: 24.89
    {"10m", "28", 28.0, 29.7},              {"8m", "40", 40.0, 45.0},
    {"6m", "50", 50.0, 54.0},               {"5m", "54", 54.0, 69.9},  // ADIF: 54.000001
    {"4m", "70", 70.0, 71.0},               {"2m", "144", 144.0, 148.0},
    {"1.25m", "222", 222.0, 225.0},         {"70cm", "430", 420.0, 450.0},
    {"33cm", "902", 902.0, 928.0},          {"23cm", "1200", 1200.0, 1300.0},  // ADIF: 1240
    {"13cm", "2400", 2300.0, 2450.0},       {"9cm", "3400", 3300.0, 3500.0},
    {"6cm", "5600", 5600.0, 5925.0},        {"3cm", "10000", 10000.0, 10500.0},  // ADIF: 5650
    {"1.25cm", "24000", 24000.0, 24250.0},  {"6mm", "47000", 47000.0, 47200.0},
    {"4mm", "75000", 75000.0, 81000.0},     {"2.5mm", "119000", 119000.0, 123000.0},  // ADIF: 75500, 119980
    {"2mm", "142000", 134000.0, 149000.0},  {"1mm", "241000", 241000.0, 250000.0},
    {"submm", "300000", 300000.0, 7500000.0},
};
constexpr int kBandCount = static_cast<int>(sizeof kBands / sizeof kBands[0]);
constexpr double kHzPerMhz = 1e6;
// No contact is logged at a million MHz or more (the top of submm stays
// unused): a FREQ that large is Hz, as some programs write it.
constexpr double kHzThreshold = 1e6;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The number a whole text holds (blanks around it allowed), or false.
bool ParseNumber(const char* text, double* value) {
  if (text == nullptr) return false;
  while (IsBlank(*text)) ++text;
  if (*text < '0' || *text > '9') return false;  // no sign, no exponent-only forms
  char* end = nullptr;
  *value = std::strtod(text, &end);
  while (IsBlank(*end)) ++end;
  return *end == '\0';
}

bool EqualIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    char x = *a >= 'A' && *a <= 'Z' ? *a - 'A' + 'a' : *a;
    if (x != *b) return false;
  }
  return *a == *b;
}

}  // namespace

int BandOfMhz(double mhz) {
  // From the top, so that a band reaching down into the one below wins there.
  for (int band = kBandCount - 1; band >= 0; --band) {
    if (mhz >= kBands[band].lowMhz && mhz <= kBands[band].highMhz) return band;
  }
  return kNoBand;
}

int BandOfLogFreq(const char* text) {
  double mhz = 0;
  return ParseNumber(text, &mhz) ? BandOfMhz(mhz) : kNoBand;
}

int BandOfAdif(const char* band, const char* freq) {
  if (band != nullptr && *band != '\0') {
    for (int index = 0; index < kBandCount; ++index) {
      if (EqualIgnoringCase(band, kBands[index].adifName)) return index;
    }
  }
  double mhz = 0;
  if (!ParseNumber(freq, &mhz)) return kNoBand;
  if (mhz >= kHzThreshold) mhz /= kHzPerMhz;
  return BandOfMhz(mhz);
}

const char* BandLabel(int band) { return band >= 0 && band < kBandCount ? kBands[band].label : ""; }

}  // namespace cw::confirm
