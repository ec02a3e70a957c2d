#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tri {

// The competition calendar the backend keeps from its own clock. The game's calendar runs two
// hours ahead of the server clock: a season is one month of that calendar, its days 1 to 28
// are competition days (four league cycles of seven days) and the days after them are the
// pre-season, during which the league stays on its last day.
struct ServerCalendar {
  int season = 1;         // the season number, counted from the first season's month
  std::string seasonEnd;  // the first moment of the next month, "MM/dd/yyyy HH:mm:ss"
  int gameDay = 1;        // day of the month, 1 to 31
  int leagueDay = 1;      // 1 to 7
  int leagueCycle = 1;    // 1 to 4
};

// The calendar at `now_millis` (milliseconds since 1970, UTC). Season 1 is the month
// `first_year`-`first_month` of the game's calendar; months before it count down from there
// (season 0, -1, ...), so a clock set back never breaks the numbering.
ServerCalendar CalendarAt(std::int64_t now_millis, int first_year, unsigned first_month);

// The game day at `now_millis`, as days since 1970-01-01 of the game's calendar: a day of it
// ends when the server clock passes 22:00 UTC. The backend's day-end jobs and the day-end
// resets of the players' values count days by it.
std::int64_t GameDayAt(std::int64_t now_millis);

// The game day (as GameDayAt counts them) of day `day` of the month of `season`, or nothing
// when that month has no such day. Seasons are numbered as CalendarAt numbers them.
std::optional<std::int64_t> GameDayOfSeason(int season, int day, int first_year, unsigned first_month);

// The month a game day lies in, as months since year 0 (year * 12 + month - 1); a new one is a
// new season.
std::int64_t GameMonthOf(std::int64_t game_day);

}  // namespace tri
