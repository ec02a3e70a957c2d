/*
 * Turns server milliseconds into day numbers of a shifted calendar and reads the season, month end
 * and league position off the resulting date. GameDayAt alone applies the offset; GameDate and
 * GameMonthOf take day numbers that already include it, so adding it again would shift the date
 * twice.
 */
#include "localbackend/server_calendar.h"

#include <chrono>

#include "platform/text/us_date.h"

namespace tri {

namespace {

// The game's calendar runs this far ahead of the server clock.
constexpr std::chrono::hours kGameDateOffset{2};

std::chrono::year_month_day GameDate(std::int64_t game_day) {
  return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{game_day}}};
}

}  // namespace

std::int64_t GameDayAt(std::int64_t now_millis) {
  using namespace std::chrono;
  const sys_time<milliseconds> game_time{milliseconds{now_millis} + kGameDateOffset};
  // Rounds down, not toward zero: three hours before 1970 is game hour -1, which belongs to day
  // -1, not day 0.
  return floor<days>(game_time).time_since_epoch().count();
}

std::int64_t GameMonthOf(std::int64_t game_day) {
  const std::chrono::year_month_day date = GameDate(game_day);
  return static_cast<std::int64_t>(static_cast<int>(date.year())) * 12 +
         static_cast<int>(static_cast<unsigned>(date.month())) - 1;
}

std::optional<std::int64_t> GameDayOfSeason(int season, int day, int first_year, unsigned first_month) {
  using namespace std::chrono;
  // Far-off seasons and days are refused before they could overflow the month arithmetic.
  if (day < 1 || day > 31 || season < -100'000 || season > 100'000) return std::nullopt;
  const year_month month = year_month{year{first_year}, std::chrono::month{first_month}} + months{season - 1};
  const year_month_day date = month / static_cast<unsigned>(day);
  // Day 31 passes the range check above but is refused here in a 30-day month.
  if (!date.ok()) return std::nullopt;
  return sys_days{date}.time_since_epoch().count();
}

ServerCalendar CalendarAt(std::int64_t now_millis, int first_year, unsigned first_month) {
  using namespace std::chrono;
  const year_month_day date = GameDate(GameDayAt(now_millis));

  ServerCalendar calendar;
  const int month_index = static_cast<int>(date.year()) * 12 + static_cast<int>(static_cast<unsigned>(date.month()));
  const int first_index = first_year * 12 + static_cast<int>(first_month);
  // With a first month of 2024-11, a date in 2025-01 gives 24301 - 24299 + 1 = season 3.
  calendar.season = month_index - first_index + 1;

  const year_month next = year_month{date.year(), date.month()} + months{1};
  // Midnight on the game's calendar, so the server clock reads 22:00 UTC the day before.
  calendar.seasonEnd = FormatUsDate(UtcTime{sys_days{next / 1}});

  calendar.gameDay = static_cast<int>(static_cast<unsigned>(date.day()));
  // Day 30 counts as 28, giving league day 7 of cycle 4; day 15 gives day 1 of cycle 3.
  const int competition_day = calendar.gameDay > 28 ? 28 : calendar.gameDay;
  calendar.leagueDay = (competition_day - 1) % 7 + 1;
  calendar.leagueCycle = (competition_day - 1) / 7 + 1;
  return calendar;
}

}  // namespace tri
