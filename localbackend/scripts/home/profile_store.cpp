/*
 * Writes a player's history entries, shared records and card fields through parameterised SQL, and
 * reads back the card's flag. Both list writers insert first and then trim that player's rows in
 * the same table, so the new entry counts towards the limit. The two card writers share one row
 * per player, which whichever runs first creates.
 */
#include "localbackend/scripts/home/profile_store.h"

#include "localbackend/sql_database.h"

namespace tri {
namespace {

// Drops the player's rows of `table` (one of this file's, never an outside text) but the newest
// `keep`.
bool KeepNewestRows(SqlDatabase& db, std::string_view table, std::string_view player_id, std::int64_t keep) {
  const std::string name(table);
  // The subquery picks the newest row that is one too many: with `keep` 3 and ids 5, 7, 8, 9 it
  // yields 5, and 7 to 9 stay. With `keep` rows or fewer it yields NULL, which matches nothing, so
  // nothing is deleted.
  return db.Execute("DELETE FROM " + name + " WHERE player_id = $1 AND entry_id <= (SELECT entry_id FROM " + name +
                        " WHERE player_id = $1 ORDER BY entry_id DESC LIMIT 1 OFFSET $2)",
                    player_id, keep);
}

}  // namespace

// False can also mean that the row went in but the trimming failed.
bool AddHistoryEntry(SqlDatabase& db, std::string_view player_id, std::string_view type, std::string_view action,
                     std::string_view value, std::string_view snapshot, std::int64_t received_ms, std::int64_t keep) {
  return db.Execute(
             "INSERT INTO player_history (player_id, entry_type, action, entry_value, snapshot, received_ms) "
             "VALUES ($1, $2, $3, $4, $5, $6)",
             player_id, type, action, value, snapshot, received_ms) &&
         KeepNewestRows(db, "player_history", player_id, keep);
}

bool AddSharedRecord(SqlDatabase& db, std::string_view player_id, std::string_view type, std::string_view action,
                     std::string_view value, std::string_view info, std::string_view flag, std::int64_t received_ms,
                     std::int64_t keep) {
  return db.Execute(
             "INSERT INTO shared_records (player_id, entry_type, action, entry_value, info, flag, received_ms) "
             "VALUES ($1, $2, $3, $4, $5, $6, $7)",
             player_id, type, action, value, info, flag, received_ms) &&
         KeepNewestRows(db, "shared_records", player_id, keep);
}

bool StoreProfileMessage(SqlDatabase& db, std::string_view player_id, std::string_view message) {
  // The conflict branch sets the message alone, so an existing row keeps its mark and flag.
  return db.Execute(
      "INSERT INTO player_profiles (player_id, message) VALUES ($1, $2) "
      "ON CONFLICT (player_id) DO UPDATE SET message = excluded.message",
      player_id, message);
}

bool StoreSeeksClub(SqlDatabase& db, std::string_view player_id, std::string_view mark) {
  return db.Execute(
      "INSERT INTO player_profiles (player_id, seeks_club) VALUES ($1, $2) "
      "ON CONFLICT (player_id) DO UPDATE SET seeks_club = excluded.seeks_club",
      player_id, mark);
}

std::string EarlierCardFlag(SqlDatabase& db, std::string_view player_id) {
  SqlStatement row = db.Query("SELECT flag FROM player_profiles WHERE player_id = $1", player_id);
  // A player without a card row gives the same empty text as an empty flag.
  return row.Next() ? row.Text(0) : std::string();
}

}  // namespace tri
