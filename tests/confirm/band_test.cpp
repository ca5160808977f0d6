// The band table: every label reads back as its own band, ADIF's names and
// edges, and the round figures logs name bands by.
#include <gtest/gtest.h>

#include <string>

#include "confirm/band.h"

namespace {

using cw::confirm::BandLabel;
using cw::confirm::BandOfAdif;
using cw::confirm::BandOfLogFreq;
using cw::confirm::kNoBand;

// ADIF's band names, from the lowest band up, as the table holds them.
const char* const kAdifNames[] = {"2190m", "630m", "560m", "160m",  "80m",   "60m",   "40m",   "30m",  "20m",
                                  "17m",   "15m",  "12m",  "10m",   "8m",    "6m",    "5m",    "4m",   "2m",
                                  "1.25m", "70cm", "33cm", "23cm",  "13cm",  "9cm",   "6cm",   "3cm",  "1.25cm",
                                  "6mm",   "4mm",  "2.5mm", "2mm",  "1mm",   "submm"};
// Taken from the array, so a band's number is its position here; a band added to the table needs
// its name inserted at the same place.
constexpr int kAdifBandCount = static_cast<int>(sizeof kAdifNames / sizeof kAdifNames[0]);

// The walk starts at band 0 and ends at the first empty label, so BandLabel must answer "" just
// past the last band. Two bands sharing a label would fail here, since the text can read back as
// only one of them.
TEST(Band, EveryLabelReadsBackAsItsOwnBand) {
  int band = 0;
  for (; *BandLabel(band) != '\0'; ++band) {
    SCOPED_TRACE(BandLabel(band));
    EXPECT_EQ(band, BandOfLogFreq(BandLabel(band)));
  }
  // Ties the table's length to the names above; without it a band missing from either side could
  // go unnoticed.
  EXPECT_EQ(kAdifBandCount, band);
  EXPECT_STREQ("", BandLabel(kNoBand));
}

// FREQ is left empty so that the name alone decides. Both the listed spelling and its capitals
// must give the same band, as in "70cm" and "70CM".
TEST(Band, EveryAdifBandNameGivesItsBand) {
  for (int band = 0; band < kAdifBandCount; ++band) {
    std::string upper = kAdifNames[band];
    for (char& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    SCOPED_TRACE(kAdifNames[band]);
    EXPECT_EQ(band, BandOfAdif(kAdifNames[band], ""));
    EXPECT_EQ(band, BandOfAdif(upper.c_str(), ""));
  }
  EXPECT_EQ(kNoBand, BandOfAdif("11m", ""));
  EXPECT_EQ(kNoBand, BandOfAdif("", ""));
}

// Both edges belong to the band: 5.45 is still in "5" and 10.15 in "10", while 10.16 is in none.
// Lower edges reach down to the round figure, so 1200 is a band though 1199 is not.
TEST(Band, EdgesFollowAdifAndReachDownToTheLogsRoundFigures) {
  struct EdgeCase {
    const char* mhz;
    const char* label;  // "" for no band
  };
  const EdgeCase cases[] = {
      {"0.135", "0.136"},   {"0.1378", "0.136"},  {"0.1379", ""},       {"1.8", "1.9"},        {"2.0", "1.9"},
      {"2.01", ""},         {"5", "5"},           {"5.06", "5"},        {"5.45", "5"},         {"4.99", ""},
      {"10", "10"},         {"10.1", "10"},       {"10.15", "10"},      {"10.16", ""},         {"18", "18"},
      {"18.068", "18"},     {"24", "24"},         {"24.89", "24"},      {"50", "50"},          {"53.999", "50"},
      {"54", "54"},         {"54.000001", "54"},  {"69.9", "54"},       {"69.95", ""},         {"70", "70"},
      {"71", "70"},         {"430", "430"},       {"1199", ""},         {"1200", "1200"},      {"1240", "1200"},
      {"5600", "5600"},     {"5650", "5600"},     {"74999", ""},        {"75000", "75000"},    {"75500", "75000"},
      {"81000", "75000"},   {"81001", ""},        {"118999", ""},       {"119000", "119000"},  {"119980", "119000"},
      {"123000", "119000"}, {"123001", ""},       {"134000", "142000"}, {"149000", "142000"},  {"241000", "241000"},
      {"250000", "241000"}, {"300000", "300000"},
  };
  // BandLabel gives "" for kNoBand, so one comparison serves both the hits and the misses.
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.mhz);
    EXPECT_STREQ(c.label, BandLabel(BandOfLogFreq(c.mhz)));
  }
  // A FREQ of a million or more is Hz, as some programs write it.
  EXPECT_STREQ("7", BandLabel(BandOfAdif("", "7025000")));
  // 436795000 Hz is 436.795 MHz, inside the band labelled 430.
  EXPECT_STREQ("430", BandLabel(BandOfAdif("", "436795000")));
  // Below a million the figure is taken as MHz.
  EXPECT_STREQ("54", BandLabel(BandOfAdif("", "54")));
}

}  // namespace
