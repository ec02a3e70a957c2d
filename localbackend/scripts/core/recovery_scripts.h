#pragma once

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// The recovery address, the device move by a mailed code (which goes into the outbox,
// scripts/shared/mail_outbox.h), and the count of players online.
void RegisterRecoveryScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
