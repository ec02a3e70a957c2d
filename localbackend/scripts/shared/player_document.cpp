#include "localbackend/scripts/shared/player_document.h"

#include <string>

#include "localbackend/sql_database.h"

namespace tri {

ApiResult<BackendJson> ReadPlayerDocument(ServerApi& server, std::string_view player_id) {
  SqlDatabase& db = server.db();
  SqlStatement row = db.Query("SELECT document FROM player_documents WHERE player_id = ?1", player_id);
  if (!row.Next()) {
    if (!row.ok()) return StorageError(db);
    return BackendJson::object();
  }
  BackendJson document = BackendJson::parse(row.Text(0), nullptr, /*allow_exceptions=*/false);
  if (!document.is_object()) return ApiError::Message("the player document is damaged");
  return document;
}

ApiStatus WritePlayerDocument(ServerApi& server, std::string_view player_id, const BackendJson& document) {
  if (!document.is_object()) return ApiError::Message("a player document must be an object");
  SqlDatabase& db = server.db();
  const bool stored = db.Execute(
      "INSERT INTO player_documents (player_id, document, updated_ms) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (player_id) DO UPDATE SET document = excluded.document, updated_ms = excluded.updated_ms",
      player_id, document.dump(), server.NowMillis());
  if (!stored) return StorageError(db);
  return Done{};
}

ApiResult<BackendJson> UpdatePlayerDocument(ServerApi& server, std::string_view player_id,
                                            const PlayerDocumentChange& change) {
  ApiResult<BackendJson> document = ReadPlayerDocument(server, player_id);
  if (!document) return document;
  if (ApiStatus changed = change(document.value()); !changed) return changed.error();
  if (ApiStatus written = WritePlayerDocument(server, player_id, document.value()); !written) {
    return written.error();
  }
  return document;
}

}  // namespace tri
