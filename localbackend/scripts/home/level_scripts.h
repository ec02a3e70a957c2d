#pragma once

#include "localbackend/script_table.h"

namespace tri {

// The general level posted with the player's flag (events::Level) and its leaderboard.
void RegisterLevelScripts(ScriptTable& scripts);

}  // namespace tri
