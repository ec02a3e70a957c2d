#pragma once

#include "localbackend/backend_config.h"

#include "localbackend/script_table.h"

namespace tri {

// The general level posted with the player's flag (events::Level) and its leaderboard.
// Levels from 1 to `max_level` (the configuration's highest level) are posted.
void RegisterLevelScripts(ScriptTable& scripts, int max_level = BackendConfig().maxLevel);

}  // namespace tri
