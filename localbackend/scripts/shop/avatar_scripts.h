#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// The club id of a player, empty without a club; read in the request's transaction.
using PlayerClubLookup = std::function<std::string(ServerApi& server, std::string_view player_id)>;

// "Save_Avatar": each of the seven parts is the one stored already or one its family offers the
// caller, judged by the stored level, supporter date, ranking flags and attribute experience and
// by his club against the configuration's "exclusiveClubs". A refusal stores none of them.
// Until clubs are kept on the backend, `club_of` answers that nobody has one.
void RegisterAvatarScripts(ScriptTable& scripts, const BackendConfig& config, PlayerClubLookup club_of = {});

}  // namespace tri
