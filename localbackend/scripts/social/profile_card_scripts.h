#pragma once

#include "localbackend/script_table.h"

namespace tri {

struct BackendConfig;

// A player's card: what any player may see of another.
void RegisterProfileCardScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
