/*
 * Tallies a player's event entries in a single aggregate query, with resolved finishes at
 * positions 1 to 3 counted apart.
 */
#include "localbackend/scripts/social/profile_card_store.h"

#include "localbackend/sql_database.h"

namespace tri {

ApiResult<EventTally> ReadEventTally(SqlDatabase& db, std::string_view player_id) {
  SqlStatement row = db.Query(
      "SELECT COUNT(*),"
      " COALESCE(SUM(CASE WHEN resolved = 1 AND pos = 1 THEN 1 ELSE 0 END), 0),"
      " COALESCE(SUM(CASE WHEN resolved = 1 AND pos = 2 THEN 1 ELSE 0 END), 0),"
      " COALESCE(SUM(CASE WHEN resolved = 1 AND pos = 3 THEN 1 ELSE 0 END), 0)"
      " FROM event_entries WHERE player_id = $1",
      player_id);
  // COUNT without GROUP BY gives one row even for a player with no entries, so a missing row is an
  // error.
  if (!row.Next()) return StorageError(db);
  EventTally tally;
  tally.entered = row.Int(0);
  for (int place = 0; place < 3; ++place) tally.places[static_cast<std::size_t>(place)] = row.Int(1 + place);
  return tally;
}

}  // namespace tri
