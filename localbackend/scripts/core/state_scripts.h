#pragma once

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// The player's saved state: the save stores the four documents the game sends, the reload hands
// their values back in the shape the game reads, and the mail repair answers.
// Takes `dll` as a state save takes its player values ("Dll"), by the same rules: merged over the
// stored values, the backend's own keys kept. An error, storing nothing, for a text that is no
// JSON object.
ScriptResult SavePlayerValues(ScriptContext& context, std::string dll, const BackendConfig& config);

void RegisterStateScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
