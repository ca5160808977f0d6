#pragma once
// When a contact took place, in minutes since 1970-01-01 00:00 UTC, from a
// log row's Date and Time texts and from a confirmation's date and time.
namespace cw::confirm {

// The time zone the log's times are written in.
enum class LogTimeZone { kJst, kUtc };

inline constexpr long long kNoTime = -1;
inline constexpr int kJstOffsetMinutes = 9 * 60;

// A log row's "yy/mm/dd" and its time as UTC minutes; kNoTime when either is
// not a valid date or time. The time is "hhmm", "hh:mm" or "hhmmss" (seconds
// dropped), blanks around them allowed, in the log's time zone unless a zone
// letter follows it: J (Japan time), U or Z (UTC), in either case.
// Two-digit years below 50 are 20yy, the others 19yy.
long long LogRowMinutes(const char* date, const char* time, LogTimeZone zone);
// Whether a log row's time is readable and names its own zone with a letter
// (J for Japan time, U or Z for UTC), which then overrides the log's zone.
bool LogTimeNamesZone(const char* time);
// A confirmation's yyyymmdd and hhmm (UTC) as UTC minutes.
long long UtcMinutes(int yyyymmdd, int hhmm);

// The calendar date and time of minutes since 1970-01-01 00:00.
struct CivilTime {
  int year, month, day, hour, minute;
};
CivilTime CivilOfMinutes(long long minutes);

}  // namespace cw::confirm
