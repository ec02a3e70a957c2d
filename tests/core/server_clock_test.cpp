/*
 * Checks the date and duration helpers of the server clock against fixed instants. Text in
 * month-first form becomes an instant or nothing, a duration is split into signed parts, and an
 * instant is shifted to the game's calendar. The tests call these free functions directly and
 * share no state, so their order does not matter.
 */
#include "core/server_clock.h"

#include <chrono>
#include <optional>

#include <gtest/gtest.h>

#include "core/home_state.h"
#include "support/home_fixture.h"

namespace tri {
namespace {

using test::Date;
using namespace std::chrono_literals;

TEST(UsDate, ReadsMonthFirstWithOrWithoutATime) {
  struct Case {
    const char* text;
    std::optional<UtcTime> expected;
  };
  // With AM or PM the hour follows the 12-hour clock: 12 AM is hour 0, 12 PM stays 12, 2 PM is 14,
  // and 13 PM is refused.
  const Case cases[] = {
      {"09/30/2117", Date(2117, 9, 30)},
      {"9/3/2026", Date(2026, 9, 3)},
      {"02/29/2024", Date(2024, 2, 29)},
      {"3/10/2026 14:05:09", Date(2026, 3, 10, 14, 5, 9)},
      {"3/10/2026 2:05:09 PM", Date(2026, 3, 10, 14, 5, 9)},
      {"3/10/2026 12:00:00 AM", Date(2026, 3, 10, 0, 0, 0)},
      {"3/10/2026 12:30 PM", Date(2026, 3, 10, 12, 30, 0)},
      {"02/29/2023", std::nullopt},  // no such day
      {"13/01/2026", std::nullopt},
      {"30/09/2117", std::nullopt},  // day first is not this format
      {"2026-03-10", std::nullopt},
      {"", std::nullopt},
      {"3/10/2026 25:00:00", std::nullopt},
      {"3/10/2026 13:00:00 PM", std::nullopt},
      {"3/10/2026 junk", std::nullopt},
      {"3/10/2026 10:00:00 XM", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseUsDate(c.text), c.expected) << c.text;
}

TEST(UsDate, TheDefaultSeasonEndIsTheConfigurationsFarDate) {
  EXPECT_EQ(ServerConfig{}.TimeCalcFin, ParseUsDate("09/30/2117"));
}

TEST(DurationParts, EveryPartIsCutTowardZero) {
  const DurationParts ahead = SplitDuration(26h + 3min + 4s + 900ms);
  EXPECT_EQ(ahead.days, 1);
  EXPECT_EQ(ahead.hours, 2);
  EXPECT_EQ(ahead.minutes, 3);
  EXPECT_EQ(ahead.seconds, 4);

  // Rounding down instead would give -2 days for these 26 hours; cutting toward zero gives -1 day
  // and -2 hours.
  const DurationParts past = SplitDuration(-(26h + 3min + 4s + 900ms));
  EXPECT_EQ(past.days, -1);
  EXPECT_EQ(past.hours, -2);
  EXPECT_EQ(past.minutes, -3);
  EXPECT_EQ(past.seconds, -4);

  const DurationParts under_a_second = SplitDuration(-999ms);
  EXPECT_EQ(under_a_second.days, 0);
  EXPECT_EQ(under_a_second.seconds, 0);
}

TEST(GameDate, RunsTwoHoursAheadAndGivesTheDayOfMonth) {
  // 22:30 plus two hours is 00:30 on 1 April, so the day of the month is 31 or 1 depending on
  // whether the shift is applied first.
  EXPECT_EQ(GameDateOf(Date(2026, 3, 31, 22, 30)), Date(2026, 4, 1, 0, 30));
  EXPECT_EQ(DayOfMonth(Date(2026, 3, 31, 22, 30)), 31);
  EXPECT_EQ(DayOfMonth(GameDateOf(Date(2026, 3, 31, 22, 30))), 1);
}

}  // namespace
}  // namespace tri
