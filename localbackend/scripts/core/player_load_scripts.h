#pragma once

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// The player load (events::LoadPlayer2) and the creation of a new account's record
// (events::SavePlayer).
void RegisterPlayerLoadScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
