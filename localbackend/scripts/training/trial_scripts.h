#pragma once

#include <string_view>

#include "localbackend/api_result.h"
#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// The trial scripts: the unlocks ("Save_Trials", "Load_Trials") and the records
// ("CheakAllTimes"), with the leaderboard the records are kept on.
void RegisterTrialScripts(ScriptTable& scripts, const BackendConfig& config);

// The player's trial document: "Unlock" + id, "1", for every unlocked trial.
ApiResult<BackendJson> TrialUnlockDocument(ServerApi& server, std::string_view player_id);
// The player's bests as the game lists them, {"Trial", "Time"} with the time in seconds with two
// decimals: all-time ones, or those of the current season.
ApiResult<BackendJson> PlayerBestsList(ServerApi& server, std::string_view player_id, bool season,
                                       const BackendConfig& config);

}  // namespace tri
