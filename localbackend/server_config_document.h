#pragma once

#include <cstdint>

#include "localbackend/api_result.h"
#include "localbackend/backend_config.h"

namespace tri {

// The server configuration document ("TriData") of every player load, state reload and
// season-end request, from the backend's configuration and its clock at `now_millis`: the
// season and its end, the game day and the league's day, cycle, trial and season, the server
// time, the switches, the lists and the documents.
BackendJson ServerConfigDocument(const BackendConfig& config, std::int64_t now_millis);

// The trial of league day `day` (1..7) of cycle `cycle` (1..4): one per league day of the month,
// the configured list repeated as often as it needs.
int LeagueTrialOf(const SeasonConfig& season, int cycle, int day);

}  // namespace tri
