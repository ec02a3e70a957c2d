#include "core/season_countdown.h"

#include <optional>

#include <gtest/gtest.h>

#include "support/home_fixture.h"

namespace tri {
namespace {

using test::Date;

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

TEST(SupporterDays, CountWholeDaysToTheEndCutTowardZero) {
  // The end is midnight starting 10 May.
  EXPECT_EQ(SupporterDaysLeft(Date(2026, 5, 8, 10), "05/10/2026"), 1);
  EXPECT_EQ(SupporterDaysLeft(Date(2026, 5, 9, 10), "05/10/2026"), 0);
  EXPECT_EQ(SupporterDaysLeft(Date(2026, 5, 10, 23, 59), "05/10/2026"), 0);
  EXPECT_EQ(SupporterDaysLeft(Date(2026, 5, 11), "05/10/2026"), -1);
  EXPECT_EQ(SupporterDaysLeft(Date(2026, 5, 1), "not a date"), std::nullopt);
}

}  // namespace
}  // namespace tri
