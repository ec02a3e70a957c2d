/*
 * Builds what other players see of a player from two sources: the database tables give the names,
 * times and card texts, and the player document gives the level and the flag. Both the lookup by
 * id and the search by name select the same columns, turn each row into a summary and then
 * complete it from the document. A document that cannot be read fails the whole call, so no
 * half-filled summary is handed out.
 */
#include "localbackend/scripts/shared/player_summary.h"

#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/sql_database.h"
#include "localbackend/text_rules.h"
#include "protocol/document_keys.h"

namespace tri {
namespace {

// The columns every summary query selects, in this order.
constexpr std::string_view kSummaryColumns =
    "SELECT p.player_id, p.display_name, COALESCE(f.message, ''),"
    " COALESCE(f.seeks_club, '0'), COALESCE(a.last_seen_ms, p.created_ms), p.created_ms"
    " FROM players p"
    " LEFT JOIN player_profiles f ON f.player_id = p.player_id"
    " LEFT JOIN player_activity a ON a.player_id = p.player_id";

// Needs summary.playerId, so it runs after ReadRow. The level text is copied as it stands, without
// the number check PlayerLevelOf makes.
ApiStatus CompleteFromDocument(ServerApi& server, PlayerSummary& summary) {
  const ApiResult<BackendJson> document = ReadPlayerDocument(server, summary.playerId);
  if (!document) return document.error();
  const auto level = document->find(doc_keys::playerNivel);
  summary.level = level != document->end() && level->is_string() ? level->get<std::string>() : std::string("1");
  const auto flag = document->find(kPlayerFlagKey);
  summary.flag = flag != document->end() && flag->is_string() ? flag->get<std::string>() : std::string();
  return Done{};
}

// The indexes follow the column order of kSummaryColumns; a column added in the middle there
// shifts those after it here.
PlayerSummary ReadRow(SqlStatement& row) {
  PlayerSummary summary;
  summary.playerId = row.Text(0);
  summary.displayName = row.Text(1);
  summary.message = row.Text(2);
  summary.seeksClub = row.Text(3);
  summary.lastSeenMs = row.Int(4);
  summary.createdMs = row.Int(5);
  return summary;
}

}  // namespace

std::string EscapeLikePattern(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // "50%_a" becomes "50\%\_a". The backslash must be escaped too, or one in the text would act
    // on the character after it.
    if (c == '%' || c == '_' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

ApiResult<std::optional<PlayerSummary>> ReadPlayerSummary(ServerApi& server, std::string_view player_id) {
  SqlStatement row = server.db().Query(std::string(kSummaryColumns) + " WHERE p.player_id = $1", player_id);
  if (!row.Next()) {
    // Next() gives false both for no row and for a failed query; failed() tells an unknown id from
    // a storage error.
    if (server.db().failed()) return StorageError(server.db());
    return std::optional<PlayerSummary>();
  }
  PlayerSummary summary = ReadRow(row);
  if (const ApiStatus completed = CompleteFromDocument(server, summary); !completed) return completed.error();
  return std::optional<PlayerSummary>(std::move(summary));
}

ApiResult<std::vector<PlayerSummary>> SearchPlayersByName(ServerApi& server, std::string_view key, int limit) {
  // The key is folded first and escaped second, so the folding never sees the added backslashes.
  // Only the two outer '%' act as wildcards.
  const std::string pattern = "%" + EscapeLikePattern(DisplayNameKey(key)) + "%";
  std::vector<PlayerSummary> found;
  {
    // The block ends the statement before the loop below makes its own reads, one document for
    // each player found.
    SqlStatement rows =
        server.db().Query(std::string(kSummaryColumns) +
                              " WHERE p.display_name_key LIKE $1 ESCAPE '\\'"
                              " AND p.player_id NOT IN (SELECT player_id FROM retired_accounts)"
                              // The key maps look-alikes ("1" and "l"), so the list is sorted by the names it shows.
                              " ORDER BY LOWER(p.display_name), p.player_id LIMIT $2",
                          pattern, limit);
    while (rows.Next()) found.push_back(ReadRow(rows));
  }
  if (server.db().failed()) return StorageError(server.db());
  for (PlayerSummary& summary : found) {
    if (const ApiStatus completed = CompleteFromDocument(server, summary); !completed) return completed.error();
  }
  return found;
}

}  // namespace tri
