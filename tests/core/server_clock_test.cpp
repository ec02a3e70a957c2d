#include "core/server_clock.h"

#include <chrono>
#include <optional>

#include <gtest/gtest.h>

#include "core/home_state.h"
#include "home_fixture.h"

namespace tri {
namespace {

using test::Date;
using namespace std::chrono_literals;

TEST(UsDate, ReadsMonthFirstWithOrWithoutATime) {
  struct Case {
    const char* text;
    std::optional<UtcTime> expected;
  };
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

TEST(SeasonCountdown, EndsAfterDay28OfTheMonthBeforeTheSeasonEnd) {
  struct Case {
    UtcTime season_end;
    int game_day;
    UtcTime countdown_end;
  };
  const Case cases[] = {
      // March: the day before the first is 28 February, or 29 February in a leap year.
      {Date(2024, 3, 1), 28, Date(2024, 2, 29)},
      {Date(2026, 3, 1), 28, Date(2026, 3, 1)},
      {Date(2100, 3, 1), 28, Date(2100, 3, 1)},  // a century that is no leap year
      {Date(2000, 3, 1), 28, Date(2000, 2, 29)},
      // Months after a 31-day month and after a 30-day month.
      {Date(2026, 2, 1), 28, Date(2026, 1, 29)},
      {Date(2026, 9, 1), 12, Date(2026, 8, 29)},
      {Date(2026, 5, 1), 1, Date(2026, 4, 29)},
      {Date(2026, 12, 1), 27, Date(2026, 11, 29)},
      // The pre-season counts to the season end itself.
      {Date(2024, 3, 1), 29, Date(2024, 3, 1)},
      {Date(2026, 3, 1), 29, Date(2026, 3, 1)},
      {Date(2026, 2, 1), 31, Date(2026, 2, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SeasonCountdownEnd(c.season_end, c.game_day), c.countdown_end)
        << "season end " << ToUnixSeconds(c.season_end) << ", game day " << c.game_day;
  }
}

TEST(DurationParts, EveryPartIsCutTowardZero) {
  const DurationParts ahead = SplitDuration(26h + 3min + 4s + 900ms);
  EXPECT_EQ(ahead.days, 1);
  EXPECT_EQ(ahead.hours, 2);
  EXPECT_EQ(ahead.minutes, 3);
  EXPECT_EQ(ahead.seconds, 4);

  const DurationParts past = SplitDuration(-(26h + 3min + 4s + 900ms));
  EXPECT_EQ(past.days, -1);
  EXPECT_EQ(past.hours, -2);
  EXPECT_EQ(past.minutes, -3);
  EXPECT_EQ(past.seconds, -4);

  const DurationParts under_a_second = SplitDuration(-999ms);
  EXPECT_EQ(under_a_second.days, 0);
  EXPECT_EQ(under_a_second.seconds, 0);
}

TEST(SupporterDays, CountWholeDaysToTheEndCutTowardZero) {
  // The end is midnight starting 10 May.
  EXPECT_EQ(SupporterDaysLeft(Date(2026, 5, 8, 10), "05/10/2026"), 1);
  EXPECT_EQ(SupporterDaysLeft(Date(2026, 5, 9, 10), "05/10/2026"), 0);
  EXPECT_EQ(SupporterDaysLeft(Date(2026, 5, 10, 23, 59), "05/10/2026"), 0);
  EXPECT_EQ(SupporterDaysLeft(Date(2026, 5, 11), "05/10/2026"), -1);
  EXPECT_EQ(SupporterDaysLeft(Date(2026, 5, 1), "not a date"), std::nullopt);
}

TEST(GameDate, RunsTwoHoursAheadAndGivesTheDayOfMonth) {
  EXPECT_EQ(GameDateOf(Date(2026, 3, 31, 22, 30)), Date(2026, 4, 1, 0, 30));
  EXPECT_EQ(DayOfMonth(Date(2026, 3, 31, 22, 30)), 31);
  EXPECT_EQ(DayOfMonth(GameDateOf(Date(2026, 3, 31, 22, 30))), 1);
}

}  // namespace
}  // namespace tri
