#include "confirm/contact_detail.h"

#include "confirm/band.h"

namespace cw::confirm {
namespace {

// The time carried its own zone letter: what is kept is UTC, moved up so that
// a time of the morning in Japan (the day before in UTC) stays positive.
constexpr std::uint16_t kZoneNamed = 0x8000;
constexpr std::uint8_t kNoDetailBand = 0xFF;
// Any valid date serves to read a time of day through the row's own reader.
constexpr char kAnyDate[] = "70/01/02";
constexpr char kMidnight[] = "0000";

}  // namespace

std::uint16_t DetailTimeOf(const char* time) {
  const long long asUtc = LogRowMinutes(kAnyDate, time, LogTimeZone::kUtc);
  if (asUtc == kNoTime) return kNoDetailTime;
  const long long minuteOfDay = asUtc - LogRowMinutes(kAnyDate, kMidnight, LogTimeZone::kUtc);
  if (LogTimeNamesZone(time)) return static_cast<std::uint16_t>(kZoneNamed | (minuteOfDay + kJstOffsetMinutes));
  return static_cast<std::uint16_t>(minuteOfDay);
}

std::uint8_t DetailBandOf(const char* freq) {
  const int band = BandOfLogFreq(freq);
  return band >= 0 && band < kNoDetailBand ? static_cast<std::uint8_t>(band) : kNoDetailBand;
}

std::uint8_t DetailGroupOf(const char* mode) { return static_cast<std::uint8_t>(GroupOfMode(mode)); }

long long DetailMinutes(const char* date, ContactDetail detail, LogTimeZone zone) {
  if (detail.time == kNoDetailTime) return kNoTime;
  const long long day = LogRowMinutes(date, kMidnight, LogTimeZone::kUtc);
  if (day == kNoTime) return kNoTime;
  if ((detail.time & kZoneNamed) != 0) return day + (detail.time & ~kZoneNamed) - kJstOffsetMinutes;
  return day + detail.time - (zone == LogTimeZone::kJst ? kJstOffsetMinutes : 0);
}

int DetailBand(ContactDetail detail) { return detail.band == kNoDetailBand ? kNoBand : detail.band; }

ModeGroup DetailGroup(ContactDetail detail) { return static_cast<ModeGroup>(detail.group); }

}  // namespace cw::confirm
