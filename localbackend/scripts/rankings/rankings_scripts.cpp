#include "localbackend/scripts/all_scripts.h"
#include "localbackend/scripts/rankings/activity_list_scripts.h"
#include "localbackend/scripts/rankings/player_search_scripts.h"
#include "localbackend/scripts/rankings/points_scripts.h"
#include "localbackend/scripts/rankings/records_scripts.h"
#include "localbackend/scripts/rankings/standings_scripts.h"

namespace tri {

// The event scripts of rankings, records and prize tables. Each event family of this folder has a
// file of its own with one registration function for its handlers, leaderboards and day-end jobs;
// this function calls them in turn.
void RegisterRankingsScripts(ScriptTable& scripts, const BackendConfig& config) {
  RegisterPlayerSearchScripts(scripts);
  RegisterStandingsScripts(scripts, config);
  RegisterPointsScripts(scripts, config);
  RegisterActivityListScripts(scripts, config);
  RegisterRecordsScripts(scripts, config);
}

}  // namespace tri
