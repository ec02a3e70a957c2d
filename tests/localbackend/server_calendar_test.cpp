/*
 * Checks the calendar that CalendarAt derives from a UTC time and the first season's year and
 * month. A season is one month of the game's calendar, numbered from that first month, and its end
 * is written as the first day of the next month.
 */
#include "localbackend/server_calendar.h"
#include "support/dates.h"

#include <chrono>

#include <gtest/gtest.h>

namespace tri {
namespace {

TEST(ServerCalendar, DaysCyclesAndSeasonsOfTheGameCalendar) {
  struct Case {
    std::int64_t now;
    int season;
    const char* end;
    int day, league_day, cycle;
  };
  for (const Case& c : {
           Case{test::DateMillis(2026, 1, 1, 0), 1, "02/01/2026 00:00:00", 1, 1, 1},
           Case{test::DateMillis(2026, 1, 7, 12), 1, "02/01/2026 00:00:00", 7, 7, 1},
           Case{test::DateMillis(2026, 1, 8, 12), 1, "02/01/2026 00:00:00", 8, 1, 2},
           Case{test::DateMillis(2026, 1, 28, 12), 1, "02/01/2026 00:00:00", 28, 7, 4},
           // The game's calendar is two hours ahead: 22:00 UTC on the 28th is already day 29.
           Case{test::DateMillis(2026, 1, 28, 22), 1, "02/01/2026 00:00:00", 29, 7, 4},
           Case{test::DateMillis(2026, 1, 31, 21, 59), 1, "02/01/2026 00:00:00", 31, 7, 4},
           Case{test::DateMillis(2026, 1, 31, 22), 2, "03/01/2026 00:00:00", 1, 1, 1},
           Case{test::DateMillis(2026, 12, 15, 9), 12, "01/01/2027 00:00:00", 15, 1, 3},
           Case{test::DateMillis(2025, 12, 15, 9), 0, "01/01/2026 00:00:00", 15, 1, 3},
       }) {
    // The checks sit in a loop on shared lines, so the traces tell which case failed.
    SCOPED_TRACE(c.end);
    SCOPED_TRACE(c.day);
    // January 2026 is season 1, so December 2025 gives 0. League days run in sevens: day 15 is day
    // 1 of cycle 3. After day 28 they stand still at day 7 of cycle 4 until the month ends.
    const ServerCalendar calendar = CalendarAt(c.now, 2026, 1);
    EXPECT_EQ(calendar.season, c.season);
    EXPECT_EQ(calendar.seasonEnd, c.end);
    EXPECT_EQ(calendar.gameDay, c.day);
    EXPECT_EQ(calendar.leagueDay, c.league_day);
    EXPECT_EQ(calendar.leagueCycle, c.cycle);
  }
}

}  // namespace
}  // namespace tri
