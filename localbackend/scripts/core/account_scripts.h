#pragma once

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// The login reply's script data (the server clock, the lowest version that may play, the open
// switch and the maintenance window from the configuration, the account's role) and the alias
// events: the check of
// a new alias and the renaming of what the old one left behind.
void RegisterAccountScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
