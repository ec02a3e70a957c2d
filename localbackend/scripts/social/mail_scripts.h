#pragma once

#include "localbackend/script_table.h"

namespace tri {

// The mailbox: the player's list, opening, claiming and deleting one mail, claiming all rewards.
void RegisterMailScripts(ScriptTable& scripts);

}  // namespace tri
