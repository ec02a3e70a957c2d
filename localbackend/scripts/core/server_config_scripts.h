#pragma once

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// The configuration document asked for when the season ends (events::LoadBasic).
void RegisterServerConfigScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
