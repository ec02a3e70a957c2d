#pragma once

#include "localbackend/script_table.h"

namespace tri {

// The points lists by age class, event and category, the training and trial counts, and the
// winners of an event: leaderboard reads shaped {"Actives": [...], "ActivesMe": [...]}.
void RegisterPointsScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
