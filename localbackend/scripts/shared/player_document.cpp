/*
 * Reads, writes and edits the player's values as one JSON text in the saved state row. The update
 * chains the read, the caller's change and the write, stopping at the first error, and the parsers
 * put the backend's limits on what is read.
 */
#include "localbackend/scripts/shared/player_document.h"

#include <limits>
#include <string>

#include "localbackend/sql_database.h"
#include "platform/text/numbers.h"

namespace tri {

BackendJson ParseSavedJson(const ServerApi& server, std::string_view text, std::string* why) {
  return ParseLimitedJson(text, server.limits().jsonDepth, server.limits().documentBytes, why);
}

BackendJson ParseStoredJson(const ServerApi& server, std::string_view text) {
  // The size limit is lifted here, so a long stored text is still read while the depth limit
  // holds.
  return ParseLimitedJson(text, server.limits().jsonDepth, std::numeric_limits<std::int64_t>::max());
}

ApiResult<BackendJson> ReadPlayerDocument(ServerApi& server, std::string_view player_id) {
  SqlDatabase& db = server.db();
  SqlStatement row = db.Query("SELECT player_values FROM player_state WHERE player_id = $1", player_id);
  if (!row.Next()) {
    // No row can mean a failed query as well as a new player; only the latter may read as an empty
    // object, or an update would overwrite the stored values.
    if (!row.ok()) return StorageError(db);
    return BackendJson::object();
  }
  BackendJson document = ParseStoredJson(server, row.Text(0));
  if (!document.is_object()) return ApiError::Message("the player document is damaged");
  return document;
}

// For an existing row only the values and the save time change; timers, items and completions stay
// as they are.
ApiStatus WritePlayerDocument(ServerApi& server, std::string_view player_id, const BackendJson& document) {
  if (!document.is_object()) return ApiError::Message("a player document must be an object");
  SqlDatabase& db = server.db();
  // A player without a saved state yet gets empty timers, items and completions beside it.
  const bool stored = db.Execute(
      "INSERT INTO player_state (player_id, timers, player_values, items, completions, saved_ms) "
      "VALUES ($1, '{}', $2, '{}', '{}', $3) ON CONFLICT (player_id) DO UPDATE SET "
      "player_values = excluded.player_values, saved_ms = excluded.saved_ms",
      player_id, document.dump(-1, ' ', false, BackendJson::error_handler_t::replace), server.NowMillis());
  if (!stored) return StorageError(db);
  return Done{};
}

ApiResult<BackendJson> UpdatePlayerDocument(ServerApi& server, std::string_view player_id,
                                            const PlayerDocumentChange& change) {
  ApiResult<BackendJson> document = ReadPlayerDocument(server, player_id);
  if (!document) return document;
  // The change works on the copy in memory, so returning before the write leaves the stored
  // document untouched, even if it was half edited.
  if (ApiStatus changed = change(document.value()); !changed) return changed.error();
  if (ApiStatus written = WritePlayerDocument(server, player_id, document.value()); !written) {
    return written.error();
  }
  return document;
}

// With `absent` 0, a missing key gives 0, while 250 and "250" both give 250; 2.5 or a null under
// the key gives none, so callers can tell an unusable value from a missing one.
std::optional<std::int64_t> StoredCounter(const BackendJson& values, std::string_view key, std::int64_t absent) {
  const auto it = values.find(key);
  if (it == values.end()) return absent;
  if (it->is_number_integer()) return it->get<std::int64_t>();
  if (it->is_string()) return TryParseLong(it->get_ref<const std::string&>());
  return std::nullopt;
}

}  // namespace tri
