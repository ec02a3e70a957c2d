#pragma once

#include <cstdint>
#include <string_view>

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

class SqlDatabase;

// The club events: the booking of a place with its race time ("ClubEvent") and the day end
// ("club-events") that ranks the clubs' teams of each ended day, pays the entrants' prizes and
// salaries by mail and gives the clubs their points.
void RegisterClubEventScripts(ScriptTable& scripts, const BackendConfig& config);

// The club's bookings of a game day as the game lists them: [{"Plaza", "IdClubEvent",
// "displayName"}], both numbers as texts.
BackendJson ClubEntrantsDocument(SqlDatabase& db, std::string_view team_id, std::int64_t game_day);

// Ranks and pays the club events of one ended game day (days since 1970 of the game's
// calendar). Exposed for the benchmark of the day end.
ApiStatus ResolveClubEventDay(ServerApi& server, const BackendConfig& config, std::int64_t game_day);

}  // namespace tri
