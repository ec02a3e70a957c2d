#pragma once

#include "localbackend/api_result.h"
#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// The regular events: entries ("EventT"), the entry lists ("Load_Trialev", "Save_Trialev"), the
// podium ("EventReward"), the leaderboards of the entries' times and the day end that resolves
// each day's events.
void RegisterEventScripts(ScriptTable& scripts, const BackendConfig& config);

// The player's entry lists of the current season: "EventsData" (resolved, with place and prizes)
// and "PEventsData" (open).
ApiResult<BackendJson> PlayerEventLists(ServerApi& server, std::string_view player_id, const BackendConfig& config);
// The entrants of each event of the current season with any, [{"EventID", "count"}].
ApiResult<BackendJson> EventEntrantCounts(ServerApi& server, const BackendConfig& config);

}  // namespace tri
