#pragma once

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// The player load ("Load_Player2") and the creation of a new account's record ("Save_Player").
void RegisterPlayerLoadScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
