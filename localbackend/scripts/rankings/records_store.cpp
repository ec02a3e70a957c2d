#include "localbackend/scripts/rankings/records_store.h"

#include <algorithm>

#include "localbackend/sql_database.h"

namespace tri {
namespace {

ApiResult<std::vector<HistoryRow>> ReadRows(SqlDatabase& db, SqlStatement rows) {
  std::vector<HistoryRow> out;
  while (rows.Next()) {
    out.push_back(HistoryRow{rows.Text(0), rows.Text(1), rows.Text(2), rows.Text(3), rows.Int(4)});
  }
  if (db.failed()) return StorageError(db);
  return out;
}

}  // namespace

ApiResult<std::vector<HistoryRow>> ReadOwnHistory(SqlDatabase& db, std::string_view player_id, int limit) {
  const auto rows = ReadRows(db, db.Query("SELECT player_id, entry_type, action, entry_value, received_ms FROM "
                                          "player_history WHERE player_id = $1 ORDER BY entry_id DESC LIMIT $2",
                                          player_id, limit));
  if (!rows) return rows.error();
  return std::vector<HistoryRow>(rows.value().rbegin(), rows.value().rend());
}

// Both feeds walk one index backwards from the newest entry: the latest records the partial
// index of types '4' and '5' (its condition is repeated word for word, so that the planner sees
// the index covers the query), the shared records their key. Accounts a device move retired are
// in no feed; their entries are skipped on the walk.
const char* const kLatestRecordsQuery =
    "SELECT player_id, entry_type, action, entry_value, received_ms FROM player_history"
    " WHERE entry_type IN ('4', '5') AND player_id NOT IN (SELECT player_id FROM retired_accounts)"
    " ORDER BY entry_id DESC LIMIT $1";
const char* const kSharedRecordsQuery =
    "SELECT player_id, entry_type, action, entry_value, received_ms FROM shared_records"
    " WHERE player_id NOT IN (SELECT player_id FROM retired_accounts)"
    " ORDER BY entry_id DESC LIMIT $1";

ApiResult<std::vector<HistoryRow>> ReadLatestRecords(SqlDatabase& db, int limit) {
  return ReadRows(db, db.Query(kLatestRecordsQuery, limit));
}

ApiResult<std::vector<HistoryRow>> ReadSharedRecords(SqlDatabase& db, int limit) {
  return ReadRows(db, db.Query(kSharedRecordsQuery, limit));
}

}  // namespace tri
