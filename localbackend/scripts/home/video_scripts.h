#pragma once

#include "localbackend/script_table.h"

namespace tri {

// events::SeeVideo2: one more rewarded video watched today, counted in the player's saved values
// (which the day roll-over starts again); the reply carries the day's count.
void RegisterVideoScripts(ScriptTable& scripts);

}  // namespace tri
