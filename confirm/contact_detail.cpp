#include "confirm/contact_detail.h"

#include "confirm/band.h"

namespace cw::confirm {
namespace {

constexpr std::uint16_t kNoDetailTime = 0xFFFF;
// The time carried its own zone letter: what is kept is UTC, moved up so that
// a time of the morning in Japan (the day before in UTC) stays positive.
constexpr std::uint16_t kZoneNamed = 0x8000;
constexpr std::uint8_t kNoDetailBand = 0xFF;
// Any valid date serves to read a time of day through the row's own reader.
constexpr char kAnyDate[] = "70/01/02";
constexpr char kMidnight[] = "0000";

}  // namespace

ContactDetail DetailOfLogContact(const char* time, const char* freq, const char* mode) {
  ContactDetail detail{kNoDetailTime, kNoDetailBand, static_cast<std::uint8_t>(GroupOfMode(mode))};
  const int band = BandOfLogFreq(freq);
  if (band >= 0 && band < kNoDetailBand) detail.band = static_cast<std::uint8_t>(band);
  const long long asUtc = LogRowMinutes(kAnyDate, time, LogTimeZone::kUtc);
  if (asUtc == kNoTime) return detail;
  static const long long day = LogRowMinutes(kAnyDate, kMidnight, LogTimeZone::kUtc);
  // A time whose letter names its zone reads the same whatever the log's zone.
  if (LogRowMinutes(kAnyDate, time, LogTimeZone::kJst) == asUtc) {
    detail.time = static_cast<std::uint16_t>(kZoneNamed | (asUtc - day + kJstOffsetMinutes));
  } else {
    detail.time = static_cast<std::uint16_t>(asUtc - day);
  }
  return detail;
}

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
