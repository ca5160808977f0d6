#pragma once
// Amateur bands: which band a log's Freq text, an ADIF <BAND> or an ADIF
// <FREQ> names, so that a contact and its confirmation compare by band.
namespace cw::confirm {

inline constexpr int kNoBand = -1;

// The band of a frequency in MHz, or kNoBand. A band reaches down to the
// round figure by which logs name it ("10" for 10.1 MHz, "1200" for 1.2 GHz).
int BandOfMhz(double mhz);
// The band of a log's Freq text: MHz, as "7", "14.074", "1.9" or "430",
// blanks around it allowed; kNoBand for anything else.
int BandOfLogFreq(const char* text);
// The band of an ADIF <BAND> ("40m", "70CM"), else of its <FREQ> in MHz (a
// figure of a million or more is taken as Hz, as some programs write it).
int BandOfAdif(const char* band, const char* freq);
// The band's name in the log's terms, its figure in MHz ("7", "430").
const char* BandLabel(int band);

}  // namespace cw::confirm
