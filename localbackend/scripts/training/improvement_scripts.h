#pragma once

#include "localbackend/script_table.h"

namespace tri {

struct BackendConfig;

// "Improve" and "Load_Improve": the player's improvement levels, raised one at a time.
void RegisterImprovementScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
