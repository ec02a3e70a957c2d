#pragma once

#include <map>
#include <optional>
#include <string_view>

namespace tri {

class SqlDatabase;

// The player's tutorial missions as the backend keeps them: a mission has a row once it was
// started, running while it counts the player's actions, finished once its end was recorded.
// Every call runs in the transaction of its request.
struct MissionState {
  bool running = false;
  bool finished = false;
};

// The player's started missions by id.
std::map<int, MissionState> ReadTutorialMissions(SqlDatabase& db, std::string_view player_id);

// Marks the mission running, starting it when it has no row yet; true once stored.
bool StartTutorialMission(SqlDatabase& db, std::string_view player_id, int mission);

// Records the end of the mission if it is running and not finished yet. Whether this call
// finished it (false when it was not running, already finished or never started); nothing when
// the end could not be stored.
std::optional<bool> FinishTutorialMission(SqlDatabase& db, std::string_view player_id, int mission);

}  // namespace tri
