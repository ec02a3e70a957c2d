#pragma once

#include <cstdint>

#include "platform/backend/script_data.h"

namespace tri {

class GameObject;
class HomeUI;

// The league tab on the competitions panel: the badge, the standing, the start with its confirm
// panel, the six standings and the two prize tables.
void BuildLeagueScreen(GameObject& pruebas_panel, HomeUI& home);

// The player's standing in his group today, from a reply's "LigaPos" {"Pos", "Time"
// hundredths}: "Pos: -" and "-" without one.
void ShowLeagueResult(HomeUI& home, const ScriptData& reply);

// The gems of the next league run: the day's saved runs times the league level times 7, in
// 32-bit arithmetic as the game has always counted it (wrapping rather than growing).
std::int32_t LeagueRunCost(std::int32_t runs_today, std::int32_t league_level);

}  // namespace tri
