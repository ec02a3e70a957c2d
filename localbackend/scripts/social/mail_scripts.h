#pragma once

#include "localbackend/script_table.h"

namespace tri {

struct BackendConfig;

// The mailbox: the player's list, opening, claiming and deleting one mail, claiming all rewards,
// and the equipment mails whose pieces join the player's storage.
void RegisterMailScripts(ScriptTable& scripts, const BackendConfig& config);

}  // namespace tri
