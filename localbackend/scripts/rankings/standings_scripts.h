#pragma once

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// The standings events of the rankings: each answers {"Actives": [{"Rank", "displayName",
// "Flag", "Total"|"Time"}], "ActivesMe"?} read from a leaderboard, or an empty page where no
// feature writes that ranking yet. Defines the season points and event race boards.
void RegisterStandingsScripts(ScriptTable& scripts, const BackendConfig& config);

// One such reply of the leaderboard `short_code`, ranked by its `field`, the value named
// `value_key` ("Total" or "Time"), `rows` rows and the caller's own entry.
ScriptResult LeaderboardStandings(ScriptContext& context, std::string short_code, std::string_view field,
                                  std::string_view value_key, int rows);

}  // namespace tri
