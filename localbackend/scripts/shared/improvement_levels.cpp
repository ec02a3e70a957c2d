/*
 * Keeps improvement levels as one row per player and catalogue position. The read also fills in
 * missing rows, and the raise only updates existing ones, so a player's levels have to be read
 * once before one can be raised.
 */
#include "localbackend/scripts/shared/improvement_levels.h"

#include <cstdint>

#include "localbackend/season_config.h"
#include "localbackend/sql_database.h"

namespace tri {

ApiResult<std::vector<int>> ReadImprovementLevels(ServerApi& server, std::string_view player_id,
                                                  const std::vector<int>& start) {
  SqlDatabase& db = server.db();
  std::vector<int> levels(kImprovementCount, 0);
  std::vector<bool> stored(kImprovementCount, false);
  {
    SqlStatement rows = db.Query("SELECT position, level FROM player_improvements WHERE player_id = $1", player_id);
    while (rows.Next()) {
      const std::int64_t position = rows.Int(0);
      // The position indexes both vectors directly, so a row outside the catalogue is skipped.
      if (position < 0 || position >= static_cast<std::int64_t>(kImprovementCount)) continue;
      levels[static_cast<std::size_t>(position)] = static_cast<int>(rows.Int(1));
      stored[static_cast<std::size_t>(position)] = true;
    }
    // The loop also ends on a failed read; without this check the unread levels would pass for
    // missing ones and be filled from `start`.
    if (!rows.ok()) return StorageError(db);
  }
  for (std::size_t position = 0; position < kImprovementCount; ++position) {
    if (stored[position]) continue;
    // With position 0 stored at 5 and `start` {3, 1}, the result is 5, 1, then 0 for the rest.
    levels[position] = position < start.size() ? start[position] : 0;
    if (!db.Execute("INSERT INTO player_improvements (player_id, position, level) VALUES ($1, $2, $3)", player_id,
                    static_cast<std::int64_t>(position), levels[position])) {
      return StorageError(db);
    }
  }
  return levels;
}

bool RaiseImprovementLevel(ServerApi& server, std::string_view player_id, std::size_t position) {
  SqlDatabase& db = server.db();
  // An UPDATE that matches no row still succeeds, so the change count tells whether a level was
  // raised.
  return db.Execute("UPDATE player_improvements SET level = level + 1 WHERE player_id = $1 AND position = $2",
                    player_id, static_cast<std::int64_t>(position)) &&
         db.Changes() == 1;
}

BackendJson ImprovementDocument(const std::vector<int>& levels) {
  BackendJson list = BackendJson::array();
  for (int level : levels) list.push_back(BackendJson{{"Level", level}});
  return BackendJson{{"Improves", std::move(list)}};
}

}  // namespace tri
