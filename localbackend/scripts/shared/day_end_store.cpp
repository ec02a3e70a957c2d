/*
 * Keeps one row per player with the day and month of the last rollover; a caller comparing them
 * with today must read before it writes, as the write replaces both.
 */
#include "localbackend/scripts/shared/day_end_store.h"

#include "localbackend/sql_database.h"

namespace tri {

std::optional<RolledOverDay> ReadRolledOverDay(SqlDatabase& db, std::string_view player_id) {
  SqlStatement row = db.Query("SELECT game_day, game_month FROM daily_rollover WHERE player_id = $1", player_id);
  if (!row.Next()) return std::nullopt;
  return RolledOverDay{row.Int(0), row.Int(1)};
}

bool WriteRolledOverDay(SqlDatabase& db, std::string_view player_id, const RolledOverDay& day) {
  // Day and month change in one statement, so they stay a matching pair.
  return db.Execute(
      "INSERT INTO daily_rollover (player_id, game_day, game_month) VALUES ($1, $2, $3) ON CONFLICT (player_id) "
      "DO UPDATE SET game_day = excluded.game_day, game_month = excluded.game_month",
      player_id, day.gameDay, day.gameMonth);
}

}  // namespace tri
