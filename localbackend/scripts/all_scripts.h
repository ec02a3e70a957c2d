#pragma once

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// Registers the event scripts and leaderboards of every subsystem. Each subsystem keeps its
// handlers in a file of this folder with one registration function (say RegisterRankingScripts),
// declared here and called from RegisterAllScripts in subsystem order.
void RegisterAllScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
