#include "localbackend/scripts/home/tutorial_store.h"

#include "localbackend/sql_database.h"

namespace tri {

std::map<int, MissionState> ReadTutorialMissions(SqlDatabase& db, std::string_view player_id) {
  std::map<int, MissionState> missions;
  SqlStatement row = db.Query(
      "SELECT mission, running, finished FROM tutorial_missions WHERE player_id = $1 ORDER BY mission", player_id);
  while (row.Next()) missions[static_cast<int>(row.Int(0))] = {row.Int(1) != 0, row.Int(2) != 0};
  return missions;
}

bool StartTutorialMission(SqlDatabase& db, std::string_view player_id, int mission) {
  return db.Execute(
      "INSERT INTO tutorial_missions (player_id, mission, running, finished) VALUES ($1, $2, 1, 0)"
      " ON CONFLICT (player_id, mission) DO UPDATE SET running = 1",
      player_id, mission);
}

// Only a running, unfinished mission matches the update, so of two ends of one mission (a
// repeated request, a second device) only the first changes the row.
std::optional<bool> FinishTutorialMission(SqlDatabase& db, std::string_view player_id, int mission) {
  if (!db.Execute("UPDATE tutorial_missions SET running = 0, finished = 1"
                  " WHERE player_id = $1 AND mission = $2 AND running = 1 AND finished = 0",
                  player_id, mission)) {
    return std::nullopt;
  }
  return db.Changes() == 1;
}

}  // namespace tri
