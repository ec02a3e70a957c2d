#pragma once

#include "localbackend/script_table.h"

namespace tri {

// The item record: events::LoadItems answers the counts the last state save kept.
void RegisterItemScripts(ScriptTable& scripts);

// The record of a player who holds none of the eight items: "Item1" to "Item8", each "0".
BackendJson EmptyItemRecord();

}  // namespace tri
