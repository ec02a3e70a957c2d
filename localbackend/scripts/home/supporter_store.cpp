#include "localbackend/scripts/home/supporter_store.h"

#include "localbackend/sql_database.h"

namespace tri {

// The row's primary key makes each source one-time: of two requests for the same source, only
// the insert that lands first changes a row.
std::optional<bool> RecordSupporterGrant(SqlDatabase& db, std::string_view player_id, std::string_view source,
                                         std::int64_t days, std::int64_t granted_ms) {
  if (!db.Execute("INSERT INTO supporter_grants (player_id, source, days, granted_ms) VALUES ($1, $2, $3, $4) "
                  "ON CONFLICT (player_id, source) DO NOTHING",
                  player_id, source, days, granted_ms)) {
    return std::nullopt;
  }
  return db.Changes() == 1;
}

}  // namespace tri
