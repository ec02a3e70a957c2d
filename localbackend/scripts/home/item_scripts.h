#pragma once

#include "localbackend/script_table.h"

namespace tri {

// The item record: events::LoadItems answers the counts the last state save kept.
void RegisterItemScripts(ScriptTable& scripts);

}  // namespace tri
