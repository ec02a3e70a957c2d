#pragma once

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// The player's saved state: the save stores the four documents the game sends, the reload hands
// their values back in the shape the game reads, and the mail repair answers.
void RegisterStateScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
