#pragma once

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// Registers the event scripts, leaderboards and day-end jobs of every subsystem, in subsystem
// order, with the backend's configuration. The table keeps one copy of it (ScriptTable::
// KeepConfig), and a family's handlers hold references to that copy instead of their own.
void RegisterAllScripts(ScriptTable& scripts, const BackendConfig& config);

// One registration function per subsystem, each in its folder (localbackend/scripts/core/...).
void RegisterCoreScripts(ScriptTable& scripts, const BackendConfig& config);
void RegisterHomeScripts(ScriptTable& scripts, const BackendConfig& config);
void RegisterTrainingScripts(ScriptTable& scripts, const BackendConfig& config);
void RegisterShopScripts(ScriptTable& scripts, const BackendConfig& config);
void RegisterCompetitionsScripts(ScriptTable& scripts, const BackendConfig& config);
void RegisterRankingsScripts(ScriptTable& scripts, const BackendConfig& config);
void RegisterSocialScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
