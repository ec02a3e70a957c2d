#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"
#include "localbackend/scripts/competitions/club_store.h"

namespace tri {

class SqlDatabase;

// The club events: the booking of a place with its race time ("ClubEvent") and the day end
// ("club-events") that ranks the clubs' teams of each ended day, pays the entrants' prizes and
// salaries by mail and gives the clubs their points.
void RegisterClubEventScripts(ScriptTable& scripts, const BackendConfig& config);

// The club's bookings of a game day as the game lists them: [{"Plaza", "IdClubEvent",
// "displayName"}], both numbers as texts.
BackendJson ClubEntrantsDocument(SqlDatabase& db, std::string_view team_id, std::int64_t game_day);

// The shipped club event of that id, or null.
const ShippedClubEvent* FindClubEvent(const BackendConfig& config, int id);

// A unit's score is in ten-thousandths of a hundredth, so that the percentage of an individual
// event's bonus stays exact.
inline constexpr std::int64_t kClubEventScoreScale = 10'000;

// One ranked unit of a club event: a club's team, or in an individual event one entrant.
struct ClubEventUnit {
  std::vector<ClubEventEntry*> entrants;
  std::int64_t score = 0;    // lower is better
  std::int64_t lastSeq = 0;  // the unit's last booking, earlier wins a tie
};
// The units of one club event from its bookings (sorted by club, team, time and booking), best
// first: a team with fewer than the event's need of entrants is not ranked. A team ranks on the
// sum of its `need` best times; in an individual event each entrant of a team that is large
// enough ranks alone, his time less B % for the B entrants his team has beyond the need (when
// the need is 4 or more). The day end places the units in this order, and the club event's
// standings list them so.
std::vector<ClubEventUnit> RankClubEventUnits(const std::vector<ClubEventEntry*>& bookings,
                                              const ShippedClubEvent& event);

// Ranks and pays the club events of one ended game day (days since 1970 of the game's
// calendar). Exposed for the benchmark of the day end.
ApiStatus ResolveClubEventDay(ServerApi& server, const BackendConfig& config, std::int64_t game_day);

}  // namespace tri
