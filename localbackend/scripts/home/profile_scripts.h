#pragma once

#include <string>
#include <vector>

#include "localbackend/script_table.h"

namespace tri {

// The player's own profile: the flag chosen once, the fans leaderboard that carries it, the activity history, shared
// records, and the message and club-seeking mark of the player's card.
// `shipped_flags` are the short names of the game's flags, the only ones a player may choose.
void RegisterProfileScripts(ScriptTable& scripts, std::vector<std::string> shipped_flags);

}  // namespace tri
