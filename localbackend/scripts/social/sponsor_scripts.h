#pragma once

#include "localbackend/script_table.h"

namespace tri {

struct BackendConfig;

// The sponsor code: a player names once the player who brought him into the game, and a sponsor
// lists the players who named him.
void RegisterSponsorScripts(ScriptTable& scripts, const BackendConfig& config);

// Sets "Padrino" of the player values `values` to the code of the caller's sponsor link, or to ""
// while he has none: the link is kept by the backend, so a code named on another device counts.
ApiStatus AddSponsorCode(ScriptContext& context, BackendJson& values);

}  // namespace tri
