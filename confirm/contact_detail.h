#pragma once
// What the received check needs of a contact the search kept and did not
// list, in four bytes beside its call and date: its time of day as the log
// wrote it (with the zone its letter names, if any), its band and its mode
// group. Its UTC minutes follow from its date once the log's zone is known.
#include <cstdint>

#include "confirm/contact_time.h"
#include "confirm/mode_group.h"

namespace cw::confirm {

struct ContactDetail {
  std::uint16_t time;  // kNoDetailTime, or minutes of the day (kZoneNamed: UTC, moved by kJstOffsetMinutes)
  std::uint8_t band;   // the band, or kNoDetailBand
  std::uint8_t group;  // the ModeGroup
};
static_assert(sizeof(ContactDetail) == 4, "a detail takes four bytes");
// The time of a contact whose Time text does not read.
inline constexpr std::uint16_t kNoDetailTime = 0xFFFF;

// A row's Time, Freq and Mode texts (cut as the list cuts them), each apart,
// for a keeper that remembers what each text gave.
std::uint16_t DetailTimeOf(const char* time);
std::uint8_t DetailBandOf(const char* freq);
std::uint8_t DetailGroupOf(const char* mode);
// The contact's time as UTC minutes, from its row's Date text; kNoTime when
// either is unreadable.
long long DetailMinutes(const char* date, ContactDetail detail, LogTimeZone zone);
int DetailBand(ContactDetail detail);
ModeGroup DetailGroup(ContactDetail detail);

}  // namespace cw::confirm
