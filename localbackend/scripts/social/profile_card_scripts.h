#pragma once

#include "localbackend/script_table.h"

namespace tri {

// A player's card: what any player may see of another.
void RegisterProfileCardScripts(ScriptTable& scripts);

}  // namespace tri
