/*
 * Pins down the conversions between UtcTime, which counts microseconds, and Unix seconds or
 * milliseconds, then the two clocks that hand out such times. The conversions are pure functions
 * tested on fixed values. ManualClock moves only through its own calls, which makes exact
 * comparisons possible, while RealClock can only be bracketed against the system clock.
 */
#include "platform/engine/clock.h"

#include <gtest/gtest.h>

#include <limits>

namespace tri {
namespace {

using std::chrono::microseconds;

TEST(ClockConversion, CutsFractionsTowardZeroOnBothSidesOfTheEpoch) {
  struct Case {
    std::int64_t micros;
    std::int64_t seconds;
    std::int64_t millis;
  };
  // Truncation differs from rounding down on negative times: -1'500'000 microseconds is -1 second,
  // not -2, and -999 microseconds is 0 milliseconds, not -1.
  const Case cases[] = {
      {0, 0, 0},    {1'999'999, 1, 1999}, {-1'500'000, -1, -1500},
      {-999, 0, 0}, {-1'000, 0, -1},      {1'767'225'600'123'456, 1'767'225'600, 1'767'225'600'123},
  };
  for (const Case& c : cases) {
    const UtcTime t{microseconds{c.micros}};
    EXPECT_EQ(ToUnixSeconds(t), c.seconds) << c.micros;
    EXPECT_EQ(ToUnixMillis(t), c.millis) << c.micros;
  }
}

TEST(ClockConversion, RoundTripsWholeSecondsAndMillis) {
  EXPECT_EQ(ToUnixSeconds(FromUnixSeconds(1'767'225'600)), 1'767'225'600);
  EXPECT_EQ(ToUnixMillis(FromUnixMillis(-42)), -42);
  EXPECT_EQ(FromUnixMillis(1500), UtcTime{microseconds{1'500'000}});
}

TEST(ClockConversion, AddsFractionalAndNegativeSeconds) {
  const UtcTime start = FromUnixSeconds(100);
  EXPECT_EQ(AddSeconds(start, 0.25), UtcTime{microseconds{100'250'000}});
  EXPECT_EQ(AddSeconds(start, -100.5), UtcTime{microseconds{-500'000}});
  // A NaN offset leaves the time as it was, and offsets too large for the 64-bit count stop at its
  // ends instead of overflowing.
  EXPECT_EQ(AddSeconds(start, std::numeric_limits<double>::quiet_NaN()), start);
  EXPECT_EQ(AddSeconds(start, 1e300).time_since_epoch().count(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(AddSeconds(start, -1e300).time_since_epoch().count(), std::numeric_limits<std::int64_t>::min());
}

TEST(ManualClock, StartsAtTheFirstOf2026AndMovesOnlyWhenTold) {
  ManualClock clock;
  EXPECT_EQ(ToUnixSeconds(clock.Now()), 1'767'225'600);  // 2026-01-01T00:00:00Z
  clock.AdvanceSeconds(1.5);
  clock.Advance(microseconds{500'000});
  EXPECT_EQ(ToUnixSeconds(clock.Now()), 1'767'225'602);
  clock.Set(FromUnixSeconds(7));
  EXPECT_EQ(ToUnixSeconds(clock.Now()), 7);
}

TEST(RealClock, ReadsTheSystemTime) {
  RealClock clock;
  // Cut to microseconds like UtcTime, since a finer reading could be later than a time taken just
  // after it.
  const auto before = std::chrono::time_point_cast<microseconds>(std::chrono::system_clock::now());
  const UtcTime now = clock.Now();
  EXPECT_GE(now, before);
  EXPECT_LT(now - before, std::chrono::seconds{5});
}

}  // namespace
}  // namespace tri
