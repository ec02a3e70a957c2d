#include "localbackend/scripts/shop/equipment_store.h"

#include "localbackend/server_api.h"
#include "localbackend/sql_database.h"

namespace tri {

ApiResult<std::vector<OwnedPiece>> ReadOwnedPieces(SqlDatabase& db, std::string_view player_id) {
  std::vector<OwnedPiece> pieces;
  SqlStatement rows = db.Query(
      "SELECT equip_oid, id_equip, level, days_left, slot FROM player_equipment WHERE player_id = $1 "
      "ORDER BY added_ms, equip_oid",
      player_id);
  while (rows.Next()) {
    pieces.push_back(OwnedPiece{rows.Text(0), static_cast<int>(rows.Int(1)), static_cast<int>(rows.Int(2)),
                                static_cast<int>(rows.Int(3)), static_cast<int>(rows.Int(4))});
  }
  if (!rows.ok()) return StorageError(db);
  return pieces;
}

ApiResult<std::string> AddStoredPiece(ServerApi& server, std::string_view player_id, int id_equip, int level,
                                      int days_left) {
  std::string oid = server.NewId();
  if (oid.empty()) return ApiError{BackendJson{{"error", "no identifier could be made for the piece"}}};
  // The pieces are listed in the order they came in, by that time alone: a piece added in the
  // same millisecond as the player's last one (several of one delivery, or a clock set back)
  // takes the next millisecond after it, since the ids are random and cannot break the tie.
  if (!server.db().Execute("INSERT INTO player_equipment (equip_oid, player_id, id_equip, level, days_left, slot, "
                           "added_ms) VALUES ($1, $2, $3, $4, $5, $6, COALESCE((SELECT MAX(added_ms) + 1 FROM "
                           "player_equipment WHERE player_id = $2 AND added_ms >= $7), $7))",
                           oid, player_id, id_equip, level, days_left, kStorageSlot, server.NowMillis())) {
    return StorageError(server.db());
  }
  return oid;
}

bool MovePiece(SqlDatabase& db, std::string_view player_id, std::string_view oid, int slot) {
  return db.Execute("UPDATE player_equipment SET slot = $1 WHERE player_id = $2 AND equip_oid = $3", slot, player_id,
                    oid) &&
         db.Changes() == 1;
}

bool AgePieces(SqlDatabase& db, std::int64_t days) {
  return db.Execute("UPDATE player_equipment SET days_left = days_left - $1", days) &&
         db.Execute("DELETE FROM player_equipment WHERE days_left <= 0");
}

}  // namespace tri
