#include "localbackend/scripts/home/task_store.h"

#include "localbackend/sql_database.h"

namespace tri {

// The row's primary key makes the claim one-time: of two devices claiming at once, only the
// insert that lands first changes a row.
std::optional<bool> ClaimShareReward(SqlDatabase& db, std::string_view player_id, std::int64_t claimed_ms) {
  if (!db.Execute(
          "INSERT INTO share_rewards (player_id, claimed_ms) VALUES ($1, $2) ON CONFLICT (player_id) DO NOTHING",
          player_id, claimed_ms)) {
    return std::nullopt;
  }
  return db.Changes() == 1;
}

bool HasClaimedShareReward(SqlDatabase& db, std::string_view player_id) {
  SqlStatement row = db.Query("SELECT 1 FROM share_rewards WHERE player_id = $1", player_id);
  return row.Next();
}

}  // namespace tri
