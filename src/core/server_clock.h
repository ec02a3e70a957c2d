#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/clock.h"

namespace tri {

// The zero date-time: 0001-01-01 00:00 UTC, the value of an instant nobody has set yet. The
// server clock holds it until the login sets it.
inline constexpr UtcTime kZeroDateTime{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};

// The home screen's calendar runs two hours ahead of the server clock.
inline constexpr std::chrono::hours kGameDateOffset{2};

inline UtcTime GameDateOf(UtcTime server_time) { return server_time + kGameDateOffset; }

// The day of the month (1..31) of an instant.
int DayOfMonth(UtcTime t);

// A date written in the United States English way: month/day/year, optionally followed by a
// time ("9/30/2117", "09/30/2117 14:05:00", "9/30/2117 2:05:00 PM"). Anything else, or a date
// that does not exist, gives no value.
std::optional<UtcTime> ParseUsDate(std::string_view text);

// A signed duration split into its parts the way a countdown shows them: whole days, and the
// hours, minutes and seconds within the day, every part cut toward zero (all negative, or zero,
// for a duration in the past).
struct DurationParts {
  std::int64_t days = 0;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};
DurationParts SplitDuration(Micros d);

// Seasons end on the first of a month, but the competitions stop after day 28 of the month
// before: outside the pre-season the countdown ends that many days earlier.
int SeasonCountdownShiftDays(UtcTime season_end);

// Where the season countdown ends: the season end itself in the pre-season (game day 29 and
// later), otherwise the end of the last competition day.
UtcTime SeasonCountdownEnd(UtcTime season_end, int game_day);

// Whole days (cut toward zero) from `game_date` to the end of a supporter period written as a
// United States English date; no value when the end is not a readable date.
std::optional<std::int64_t> SupporterDaysLeft(UtcTime game_date, std::string_view supporter_end);

}  // namespace tri
