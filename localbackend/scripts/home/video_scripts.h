#pragma once

#include "localbackend/script_table.h"

namespace tri {

// events::SeeVideo2: one more rewarded video watched today, counted in the player's saved values;
// the reply carries the day's count. The day's video counts start again at the day's end.
void RegisterVideoScripts(ScriptTable& scripts);

}  // namespace tri
