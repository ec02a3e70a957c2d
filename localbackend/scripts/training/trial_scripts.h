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
// The player's bests as the game lists them, {"Trial", "Time", "NTrial"} with the time in seconds
// with two decimals and how often the player set that best: all-time ones, or those of the
// current season.
ApiResult<BackendJson> PlayerBestsList(ServerApi& server, std::string_view player_id, bool season,
                                       const BackendConfig& config);
// The records of every shipped trial, {"Type", "Time", "Name", "NTrial"}: the world's (empty
// flag) or those of the players of `flag`; "NTrial" counts how often the record was set.
ApiResult<BackendJson> TrialRecordList(ServerApi& server, const BackendConfig& config, std::string_view flag);
// The flag the player chose, from the player's own record (empty when none).
ApiResult<std::string> StoredPlayerFlag(ServerApi& server, std::string_view player_id);
// The season the backend's clock is in.
int CurrentTrialSeason(ServerApi& server, const BackendConfig& config);

}  // namespace tri
