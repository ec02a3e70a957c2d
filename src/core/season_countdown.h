#pragma once

#include <string>

#include "core/server_clock.h"
#include "platform/engine/game_object.h"

namespace tri {

class HomeUI;

// Builds the season countdown text and the supporter days line with its button on the home
// panel.
void BuildSeasonCountdown(GameObject& home_panel, HomeUI& home);

// "12 days 03:04:05": the days, the translated day word (which carries its own spaces) and the
// time of day in two-digit parts.
std::string SeasonCountdownText(const DurationParts& parts, const std::string& days_word);

}  // namespace tri
