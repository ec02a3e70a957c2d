#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/server_clock.h"
#include "platform/engine/game_object.h"

namespace tri {

class HomeUI;

// Seasons end on the first of a month, but the competitions stop after day 28 of the month
// before: outside the pre-season the countdown ends that many days earlier.
int SeasonCountdownShiftDays(UtcTime season_end);

// Where the season countdown ends: the season end itself in the pre-season (game day 29 and
// later), otherwise the end of the last competition day.
UtcTime SeasonCountdownEnd(UtcTime season_end, int game_day);

// Whole days (cut toward zero) from `game_date` to the end of a supporter period written as a
// United States English date; no value when the end is not a readable date.
std::optional<std::int64_t> SupporterDaysLeft(UtcTime game_date, std::string_view supporter_end);

// What the season countdown and the supporter line last showed, so that a frame rewrites a text
// only when a shown number or the language changed.
struct SeasonCountdownShown {
  std::optional<std::int64_t> seconds;
  std::optional<std::int64_t> supporterDays;
  std::string language;
};

// Builds the season countdown text and the supporter days line with its button on the home
// panel.
void BuildSeasonCountdown(GameObject& home_panel, HomeUI& home);

// The supporter line and its button, from the supporter end and the game date; hidden for a
// player who is no supporter or whose period is over.
void ShowSupporterDays(HomeUI& home);

// "12 days 03:04:05": the days, the translated day word (which carries its own spaces) and the
// time of day in two-digit parts.
std::string SeasonCountdownText(const DurationParts& parts, const std::string& days_word);

}  // namespace tri
