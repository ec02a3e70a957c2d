#pragma once

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// The standings events of the rankings: each answers {"Actives": [{"Rank", "displayName",
// "Flag", "Total"|"Time"}], "ActivesMe"?} read from a leaderboard, or an empty page where no
// feature writes that ranking yet. Defines the season points and event race boards.
void RegisterStandingsScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
