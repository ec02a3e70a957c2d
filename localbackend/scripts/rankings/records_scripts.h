#pragma once

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// The records and history family: the record lists ("Load_GTime2"), the comparison of two
// players' bests ("CompareTime"), the player's own history ("Load_History") and the two feeds of
// all players ("Load_Last", "Load_Share").
void RegisterRecordsScripts(ScriptTable& scripts, const BackendConfig& config);

// The shared-records feed as the player load and "Load_Share" send it: {"Record": [...]}.
ApiResult<BackendJson> SharedRecordsFeed(ServerApi& server);

}  // namespace tri
