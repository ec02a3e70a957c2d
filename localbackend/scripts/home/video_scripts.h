#pragma once

#include "localbackend/script_table.h"

namespace tri {

// "SeeVideo2": one more rewarded video watched today, counted in the player's saved values
// (which the day roll-over starts again); the reply's "Video" is the day's count.
void RegisterVideoScripts(ScriptTable& scripts);

}  // namespace tri
