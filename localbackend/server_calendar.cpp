#include "localbackend/server_calendar.h"

#include <chrono>

#include "platform/text/us_date.h"

namespace tri {

ServerCalendar CalendarAt(std::int64_t now_millis, int first_year, unsigned first_month) {
  using namespace std::chrono;
  constexpr hours kGameDateOffset{2};
  const sys_time<milliseconds> game_time{milliseconds{now_millis} + kGameDateOffset};
  const year_month_day date{floor<days>(game_time)};

  ServerCalendar calendar;
  const int month_index = static_cast<int>(date.year()) * 12 + static_cast<int>(static_cast<unsigned>(date.month()));
  const int first_index = first_year * 12 + static_cast<int>(first_month);
  calendar.season = month_index - first_index + 1;

  const year_month next = year_month{date.year(), date.month()} + months{1};
  calendar.seasonEnd = FormatUsDate(UtcTime{sys_days{next / 1}});

  calendar.gameDay = static_cast<int>(static_cast<unsigned>(date.day()));
  const int competition_day = calendar.gameDay > 28 ? 28 : calendar.gameDay;
  calendar.leagueDay = (competition_day - 1) % 7 + 1;
  calendar.leagueCycle = (competition_day - 1) / 7 + 1;
  return calendar;
}

}  // namespace tri
