#pragma once

#include "localbackend/script_table.h"

namespace tri {

// The player's own profile: the flag chosen once, the fans leaderboard that carries it, the activity history, shared
// records, and the message and club-seeking mark of the player's card.
void RegisterProfileScripts(ScriptTable& scripts);

}  // namespace tri
