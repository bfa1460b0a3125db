/*
 * Pushes date arithmetic and the manual clock beyond both ends of the calendar, from year 1 to the
 * last second of 9999, and expects them to stop there. Each case runs through AddSeconds and
 * through a clock started at the same moment, so the two have to agree.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/Culture.h"

namespace {

using engine::LocalDateTime;

TEST(WallClock, JumpsPastTheCalendarStopAtItsEndsInsteadOfWrapping) {
  const LocalDateTime newYear = LocalDateTime::FromFields(2026, 1, 1).value();
  const LocalDateTime lastDay = LocalDateTime::FromFields(9999, 12, 31).value();
  const LocalDateTime latest = LocalDateTime::FromFields(9999, 12, 31, 23, 59, 59).value();
  const LocalDateTime earliest = LocalDateTime::FromFields(1, 1, 1).value();
  const double huge = 1e308 * 3600.0;  // overflows to infinity
  struct Case {
    LocalDateTime from;
    double seconds;
    LocalDateTime expected;
    bool fits;  // whether the jump stays inside the calendar
  };
  // From midnight on the last day, 86399 seconds reach 23:59:59 exactly and still fit, while two
  // days do not.
  const Case cases[] = {
      {newYear, 1e308, latest, false},
      {newYear, huge, latest, false},
      {newYear, -1e308, earliest, false},
      {lastDay, 2 * 86400.0, latest, false},
      {earliest, -1.0, earliest, false},
      {lastDay, 86399.0, latest, true},
      {newYear, 86400.0, LocalDateTime::FromFields(2026, 1, 2).value(), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.from.AddSeconds(c.seconds), c.expected) << c.seconds;
    engine::ManualClock clock(c.from);
    EXPECT_EQ(clock.CanAdvance(c.seconds), c.fits) << c.seconds;
    // Called even when CanAdvance said no: the clock then stops at the nearer end and does not
    // ignore the jump.
    clock.Advance(c.seconds);
    EXPECT_EQ(clock.Now(), c.expected) << c.seconds;
    EXPECT_EQ(clock.Now().Year(), c.expected.Year());
  }
  // NaN has no direction to stop in, so the time stays as it was.
  EXPECT_EQ(newYear.AddSeconds(std::numeric_limits<double>::quiet_NaN()), newYear);
}

}  // namespace
