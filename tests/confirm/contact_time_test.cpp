// A log row's time in every form the log's time field holds, and the zone
// letter that overrides the log's zone.
#include <gtest/gtest.h>

#include "confirm/contact_time.h"

namespace {

using cw::confirm::kNoTime;
using cw::confirm::LogRowMinutes;
using cw::confirm::LogTimeNamesZone;
using cw::confirm::LogTimeZone;
using cw::confirm::UtcMinutes;

TEST(ContactTime, ReadsEveryTimeFormTheLogHolds) {
  const LogTimeZone jst = LogTimeZone::kJst, utc = LogTimeZone::kUtc;
  struct TimeCase {
    const char* time;
    LogTimeZone zone;
    int utcDate;  // the contact in UTC, as a confirmation gives it
    int utcTime;
  };
  // The row's date is 24/05/03 throughout.
  const TimeCase cases[] = {
      {"1234", utc, 20240503, 1234},
      {"12:34", utc, 20240503, 1234},
      {"123456", utc, 20240503, 1234},  // seconds dropped
      {" 1234 ", utc, 20240503, 1234},
      {"\t12:34 ", utc, 20240503, 1234},
      {"0000", utc, 20240503, 0},
      {"23:59", utc, 20240503, 2359},
      {"1234", jst, 20240503, 334},
      {"0834", jst, 20240502, 2334},  // the JST date is a day after UTC's
      // A letter gives the row's own zone, whatever the log's is taken to be.
      {"21:34J", utc, 20240503, 1234},
      {"2134j", utc, 20240503, 1234},
      {"213400J", utc, 20240503, 1234},
      {"0034J", utc, 20240502, 1534},
      {"1234U", jst, 20240503, 1234},
      {"1234u", jst, 20240503, 1234},
      {"12:34Z", jst, 20240503, 1234},
      {"123456z", jst, 20240503, 1234},
      {" 12:34J ", jst, 20240503, 334},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(UtcMinutes(c.utcDate, c.utcTime), LogRowMinutes("24/05/03", c.time, c.zone));
  }
  const char* const unreadable[] = {
      "",      "   ",    "123",      "12345",   "1234567", "12:3",  "1:234", "12-34", "12 34",  "12:34:56",
      "2400",  "1260",   "12:60",    "123460",  "2400J",   "1234X", "1234JJ", "J1234", "1234 J", "12:34U5",
      "１２３４", "12.34", "+1234",
  };
  for (const char* time : unreadable) {
    SCOPED_TRACE(time);
    EXPECT_EQ(kNoTime, LogRowMinutes("24/05/03", time, LogTimeZone::kUtc));
    EXPECT_FALSE(LogTimeNamesZone(time));
  }
}

TEST(ContactTime, TellsATimeThatNamesItsZone) {
  for (const char* time : {"21:34J", "1234U", "1234z", " 1234Z ", "123456j"}) {
    SCOPED_TRACE(time);
    EXPECT_TRUE(LogTimeNamesZone(time));
  }
  for (const char* time : {"1234", "12:34", "123456", " 1234 "}) {
    SCOPED_TRACE(time);
    EXPECT_FALSE(LogTimeNamesZone(time));
  }
  EXPECT_FALSE(LogTimeNamesZone(nullptr));
}

}  // namespace
