#pragma once

#include "localbackend/script_table.h"

namespace tri {

// The search for players by alias.
void RegisterPlayerSearchScripts(ScriptTable& scripts);

}  // namespace tri
