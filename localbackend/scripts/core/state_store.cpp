/*
 * Keeps each player's save as one row of four document texts, whose array order is the column
 * order timers, player_values, items, completions. WriteSavedState also stamps saved_ms, the time
 * by which CountActivePlayers judges who was active.
 */
#include "localbackend/scripts/core/state_store.h"

#include "localbackend/sql_database.h"

namespace tri {

ApiResult<std::optional<SavedStateTexts>> ReadSavedState(SqlDatabase& db, std::string_view player_id) {
  SqlStatement row =
      db.Query("SELECT timers, player_values, items, completions FROM player_state WHERE player_id = $1", player_id);
  if (!row.Next()) {
    if (!row.ok()) return StorageError(db);
    return std::optional<SavedStateTexts>();
  }
  SavedStateTexts texts;
  // The index doubles as the column number, so reordering the SELECT would hand documents back
  // under the wrong index.
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = row.Text(static_cast<int>(i));
  return std::optional<SavedStateTexts>(std::move(texts));
}

bool WriteSavedState(SqlDatabase& db, std::string_view player_id, const SavedStateTexts& texts, std::int64_t saved_ms) {
  return db.Execute(
      "INSERT INTO player_state (player_id, timers, player_values, items, completions, saved_ms) "
      "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (player_id) DO UPDATE SET timers = excluded.timers, "
      "player_values = excluded.player_values, items = excluded.items, completions = excluded.completions, "
      "saved_ms = excluded.saved_ms",
      player_id, texts[0], texts[1], texts[2], texts[3], saved_ms);
}

// Updates only an existing row and leaves saved_ms alone, so writing the values after a day-end
// reset does not make the player count as active.
bool WriteSavedPlayerValues(SqlDatabase& db, std::string_view player_id, std::string_view text) {
  return db.Execute("UPDATE player_state SET player_values = $2 WHERE player_id = $1", player_id, text);
}

ActivePlayerCounts CountActivePlayers(SqlDatabase& db, std::int64_t since_ms) {
  // SUM over no rows is null, hence the COALESCE to 0. Newcomers are counted among the active
  // only.
  SqlStatement row = db.Query(
      "SELECT COUNT(*), COALESCE(SUM(CASE WHEN p.created_ms >= $1 THEN 1 ELSE 0 END), 0)"
      " FROM players p JOIN player_state s ON s.player_id = p.player_id WHERE s.saved_ms >= $1",
      since_ms);
  if (!row.Next()) return {};
  return {row.Int(0), row.Int(1)};
}

}  // namespace tri
