/*
 * Keeps the shop's records in two tables: a counter per player and product, which purchases raise
 * and the day end clears, and a log of reported purchases, to which rows are only added here.
 */
#include "localbackend/scripts/shop/shop_store.h"

#include "localbackend/server_api.h"
#include "localbackend/sql_database.h"

namespace tri {

ApiResult<std::map<std::string, int, std::less<>>> ReadShopCounters(SqlDatabase& db, std::string_view player_id) {
  std::map<std::string, int, std::less<>> counters;
  SqlStatement rows =
      db.Query("SELECT product, bought FROM shop_counters WHERE player_id = $1 ORDER BY product", player_id);
  while (rows.Next()) counters[rows.Text(0)] = static_cast<int>(rows.Int(1));
  // The loop also ends when the query fails, so this check tells a failure from a player without
  // purchases.
  if (!rows.ok()) return StorageError(db);
  return counters;
}

// One statement covers both cases: a missing counter is inserted as 1 and an existing one goes up
// by 1. It needs (player_id, product) to be unique.
bool RaiseShopCounter(SqlDatabase& db, std::string_view player_id, std::string_view product) {
  return db.Execute(
      "INSERT INTO shop_counters (player_id, product, bought) VALUES ($1, $2, 1) "
      "ON CONFLICT (player_id, product) DO UPDATE SET bought = shop_counters.bought + 1",
      player_id, product);
}

bool ResetShopCounters(SqlDatabase& db) { return db.Execute("DELETE FROM shop_counters"); }

ApiStatus LogShopPurchase(ServerApi& server, std::string_view player_id, std::string_view product,
                          std::string_view receipt) {
  const std::string id = server.NewId();
  // Refused before anything is written.
  if (id.empty()) return ApiError{BackendJson{{"error", "no identifier could be made for the purchase"}}};
  if (!server.db().Execute("INSERT INTO shop_purchases (purchase_id, player_id, product, receipt, bought_ms) VALUES "
                           "($1, $2, $3, $4, $5)",
                           id, player_id, product, receipt, server.NowMillis())) {
    return StorageError(server.db());
  }
  return Done{};
}

}  // namespace tri
