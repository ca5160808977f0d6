/*
 * Turns the date and time of a contact, given as log text or as packed numbers, into minutes since
 * 1970-01-01 00:00, and turns such minutes back into a calendar date. Both ways in check their
 * fields before any days are counted, so bad input ends as kNoTime. Only log text carries a zone:
 * Japan time is moved back nine hours after the count, which may take it into the day before.
 * Nothing is kept between calls.
 */
#include "confirm/contact_time.h"

namespace cw::confirm {
namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;
constexpr long long kMinutesPerDay = 24 * 60;
constexpr int kCenturyPivot = 50;  // two-digit years below it are this century's

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long year, unsigned month, unsigned day) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day comes last, where it shifts no other month.
  year -= month <= 2;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  // Months run from March as 0, and (153 * m + 2) / 5 gives the days before month m: 0, 31, 61,
  // 92. For 1970-01-01 the year becomes 1969, era 4, yearOfEra 369, dayOfYear 306 and dayOfEra
  // 135080; 4 * 146097 + 135080 - 719468 is 0.
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool ValidDate(int year, int month, int day) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must pass before it indexes kDays below.
  if (month < 1 || month > 12 || day < 1) return false;
  return day <= kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
}

const char* SkipBlanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// Reads count digits at p; false unless all are digits.
bool ReadDigits(const char*& p, int count, int* value) {
  *value = 0;
  for (int i = 0; i < count; ++i, ++p) {
    if (!IsDigit(*p)) return false;
    *value = *value * 10 + (*p - '0');
  }
  return true;
}

enum class ZoneLetter { kNone, kJst, kUtc };

// A log's time: "hhmm", "hh:mm" or "hhmmss" (blanks around it allowed), a zone
// letter straight after it if any; false for anything else.
bool ReadLogTime(const char* time, int* hhmm, ZoneLetter* letter) {
  const char* t = SkipBlanks(time);
  int hours = 0, minutes = 0, seconds = 0;
  if (!ReadDigits(t, 2, &hours)) return false;
  const bool colon = *t == ':';
  if (colon) ++t;
  if (!ReadDigits(t, 2, &minutes)) return false;
  // Seconds are read only without a colon and only as a pair: "12345" fails here, while "12:3456"
  // leaves "56" over and fails the end test below.
  if (!colon && IsDigit(*t) && !ReadDigits(t, 2, &seconds)) return false;  // hhmmss
  if (hours >= 24 || minutes >= kMinutesPerHour || seconds >= kSecondsPerMinute) return false;
  switch (*t) {
    case 'J': case 'j': *letter = ZoneLetter::kJst; ++t; break;
    case 'U': case 'u': case 'Z': case 'z': *letter = ZoneLetter::kUtc; ++t; break;
    default: *letter = ZoneLetter::kNone; break;
  }
  if (*SkipBlanks(t) != '\0') return false;
  *hhmm = hours * 100 + minutes;
  return true;
}

}  // namespace

long long LogRowMinutes(const char* date, const char* time, LogTimeZone zone) {
  if (date == nullptr || time == nullptr) return kNoTime;
  const char* d = SkipBlanks(date);
  int yy = 0, month = 0, day = 0;
  if (!ReadDigits(d, 2, &yy) || *d++ != '/' || !ReadDigits(d, 2, &month) || *d++ != '/' ||
      !ReadDigits(d, 2, &day) || *SkipBlanks(d) != '\0') {
    return kNoTime;
  }
  int hhmm = 0;
  ZoneLetter letter = ZoneLetter::kNone;
  if (!ReadLogTime(time, &hhmm, &letter)) return kNoTime;
  // The row's own letter wins over the zone the log is taken to be in.
  if (letter != ZoneLetter::kNone) zone = letter == ZoneLetter::kJst ? LogTimeZone::kJst : LogTimeZone::kUtc;
  const int year = yy < kCenturyPivot ? 2000 + yy : 1900 + yy;
  if (!ValidDate(year, month, day)) return kNoTime;
  const long long local = DaysFromCivil(year, month, day) * kMinutesPerDay + hhmm / 100 * kMinutesPerHour + hhmm % 100;
  // 24/01/01 at 0830 in Japan thus becomes 23:30 UTC of 2023-12-31.
  return zone == LogTimeZone::kJst ? local - kJstOffsetMinutes : local;
}

bool LogTimeNamesZone(const char* time) {
  int hhmm = 0;
  ZoneLetter letter = ZoneLetter::kNone;
  return time != nullptr && ReadLogTime(time, &hhmm, &letter) && letter != ZoneLetter::kNone;
}

long long UtcMinutes(int yyyymmdd, int hhmm) {
  const int year = yyyymmdd / 10000, month = yyyymmdd / 100 % 100, day = yyyymmdd % 100;
  if (!ValidDate(year, month, day) || hhmm < 0 || hhmm / 100 >= 24 || hhmm % 100 >= kMinutesPerHour) return kNoTime;
  return DaysFromCivil(year, month, day) * kMinutesPerDay + hhmm / 100 * kMinutesPerHour + hhmm % 100;
}

// The inverse of DaysFromCivil, by the same eras of 400 years.
CivilTime CivilOfMinutes(long long minutes) {
  long long days = minutes / kMinutesPerDay;
  long long inDay = minutes % kMinutesPerDay;
  // Division truncates towards zero, so times before 1970 need a step down: -1 gives day 0 and -1
  // minute, corrected to day -1 and minute 1439, which is 1969-12-31 23:59.
  if (inDay < 0) {
    inDay += kMinutesPerDay;
    --days;
  }
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
  // Leap days are taken out before dividing by 365; without this, day 1460, the leap day that ends
  // the first four years, would count as year 4 instead of 3.
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned mp = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2);
  return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
          static_cast<int>(inDay / kMinutesPerHour), static_cast<int>(inDay % kMinutesPerHour)};
}

}  // namespace cw::confirm
