#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// The club id of a player, empty without a club; read in the request's transaction.
using PlayerClubLookup = std::function<std::string(ServerApi& server, std::string_view player_id)>;

// "Save_Avatar": each of the seven parts is the one stored already or one its family offers the
// caller, judged by the stored level, supporter date, ranking flags and attribute experience and
// by his club against the configuration's "exclusiveClubs". A refusal stores none of them.
// The club is the one the club store has him in, unless `club_of` is given.
void RegisterAvatarScripts(ScriptTable& scripts, const BackendConfig& config, PlayerClubLookup club_of = {});

// The configuration's "exclusiveClubs" by position; an entry that is no text counts as empty.
std::vector<std::string> ExclusiveClubIds(const BackendConfig& config);

}  // namespace tri
