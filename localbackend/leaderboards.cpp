// Leaderboards: definitions, posted scores, pages in rank order and a player's own entry.
#include <cmath>

#include "localbackend/server_api.h"
#include "localbackend/short_code.h"
#include "localbackend/sql_database.h"
#include "localbackend/text_rules.h"

namespace tri {
namespace {

constexpr int kMaxPageSize = 1000;
constexpr const char* kReservedFields[] = {"rank", "userName", "userId"};

ApiError CodeError() { return ApiError::Field("leaderboardShortCode", "INVALID"); }

double RankKey(double value, LeaderboardOrder order) {
  return order == LeaderboardOrder::Descending ? -value : value;
}

std::optional<double> SortValue(const BackendJson& fields, const std::string& sort_field) {
  auto it = fields.find(sort_field);
  if (it == fields.end() || !it->is_number()) return std::nullopt;
  const double value = it->get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Fields are numbers or short texts under names that do not hide the entry's own keys.
std::optional<ApiError> CheckFields(const BackendJson& fields) {
  if (!fields.is_object()) return ApiError::Message("score fields must be an object");
  if (!HasOnlyValidText(fields)) return ApiError::Message("score fields hold text that is not UTF-8");
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    for (const char* reserved : kReservedFields) {
      if (it.key() == reserved) return ApiError::Message("score field name " + it.key() + " is reserved");
    }
    if (it.key().empty()) return ApiError::Message("a score field has no name");
    const bool text = it->is_string() && CodePointCount(it->get_ref<const std::string&>()) <= kMaxFieldTextLength;
    if (!text && !it->is_number()) return ApiError::Message("score field " + it.key() + " is not a number or a text");
  }
  return std::nullopt;
}

BackendJson ParseFields(const std::string& text) {
  BackendJson fields = BackendJson::parse(text, nullptr, /*allow_exceptions=*/false);
  return fields.is_object() ? fields : BackendJson::object();
}

}  // namespace

ApiStatus ServerApi::DefineLeaderboard(const LeaderboardDefinition& definition) {
  auto parsed = PartitionedShortCode::Parse(definition.shortCode);
  if (!parsed || !parsed->partitions.empty() || definition.sortField.empty()) {
    return ApiError::Message("invalid leaderboard definition " + definition.shortCode);
  }
  const auto previous = FindLeaderboard(definition.shortCode);
  if (!db_.Execute("INSERT INTO leaderboards (short_code, sort_field, descending) VALUES (?1, ?2, ?3)"
                   " ON CONFLICT (short_code) DO UPDATE SET sort_field = ?2, descending = ?3",
                   definition.shortCode, definition.sortField,
                   definition.order == LeaderboardOrder::Descending)) {
    return ApiError::Message("storage failure: " + db_.failure());
  }
  if (previous && (previous->sortField != definition.sortField || previous->order != definition.order)) {
    return RerankEntries(definition);
  }
  return Done{};
}

ApiStatus ServerApi::RerankEntries(const LeaderboardDefinition& definition) {
  std::vector<std::pair<std::int64_t, double>> keys;
  {
    SqlStatement rows = db_.Query("SELECT entry_id, fields FROM leaderboard_entries WHERE base_code = ?1",
                                  definition.shortCode);
    while (rows.Next()) {
      // An entry posted without the new sort field sorts last, whatever the order.
      const auto value = SortValue(ParseFields(rows.Text(1)), definition.sortField);
      keys.emplace_back(rows.Int(0), value ? RankKey(*value, definition.order) : HUGE_VAL);
    }
  }
  for (const auto& [entry_id, key] : keys) {
    db_.Execute("UPDATE leaderboard_entries SET rank_key = ?2 WHERE entry_id = ?1", entry_id, key);
  }
  if (db_.failed()) return ApiError::Message("storage failure: " + db_.failure());
  return Done{};
}

std::optional<LeaderboardDefinition> ServerApi::FindLeaderboard(std::string_view base_code) {
  SqlStatement row = db_.Query("SELECT short_code, sort_field, descending FROM leaderboards WHERE short_code = ?1",
                               base_code);
  if (!row.Next()) return std::nullopt;
  return LeaderboardDefinition{row.Text(0), row.Text(1),
                               row.Int(2) != 0 ? LeaderboardOrder::Descending : LeaderboardOrder::Ascending};
}

BackendJson ServerApi::EntryDocument(std::int64_t rank, const std::string& player_id,
                                     const std::string& display_name, const std::string& fields_text) {
  BackendJson entry = BackendJson::object();
  entry["rank"] = rank;
  entry["userName"] = display_name;
  entry["userId"] = player_id;
  const BackendJson fields = ParseFields(fields_text);
  for (auto it = fields.begin(); it != fields.end(); ++it) entry[it.key()] = it.value();
  return entry;
}

ApiResult<ScorePost> ServerApi::PostScore(std::string_view player_id, std::string_view short_code,
                                          const BackendJson& fields) {
  auto code = PartitionedShortCode::Parse(short_code);
  if (!code) return CodeError();
  auto definition = FindLeaderboard(code->base);
  if (!definition) return CodeError();
  if (auto error = CheckFields(fields)) return *error;
  const auto value = SortValue(fields, definition->sortField);
  if (!value) return ApiError::Message("score field " + definition->sortField + " is missing or not a number");
  if (!FindPlayer(player_id)) return ApiError::Field("PLAYER", "INVALID");

  const double key = RankKey(*value, definition->order);
  std::optional<double> previous_key;
  {
    SqlStatement row = db_.Query("SELECT rank_key FROM leaderboard_entries WHERE short_code = ?1 AND player_id = ?2",
                                 short_code, player_id);
    if (row.Next()) previous_key = row.Real(0);
  }
  // Only a strictly better value replaces an entry: an equal one would otherwise move the
  // player behind everybody who reached that value after the first post.
  if (previous_key && *previous_key <= key) {
    auto entry = LeaderboardEntry(short_code, player_id);
    return ScorePost{false, entry.value_or(BackendJson::object())};
  }
  // Replacing the row gives the post a new, higher entry id: among equal values it now counts
  // as the latest.
  db_.Execute("DELETE FROM leaderboard_entries WHERE short_code = ?1 AND player_id = ?2", short_code, player_id);
  db_.Execute("INSERT INTO leaderboard_entries (short_code, base_code, player_id, rank_key, fields, posted_ms)"
              " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
              short_code, code->base, player_id, key, fields.dump(), NowMillis());
  if (db_.failed()) return ApiError::Message("storage failure: " + db_.failure());

  auto entry = LeaderboardEntry(short_code, player_id);
  if (!entry) return ApiError::Message("storage failure: the posted entry cannot be read back");
  BackendJson message = BackendJson::object();
  message["@class"] = "NewHighScoreMessage";
  message["leaderboardShortCode"] = short_code;
  message["entry"] = *entry;
  PushToPlayer(player_id, std::move(message));
  return ScorePost{true, std::move(*entry)};
}

ApiResult<std::vector<BackendJson>> ServerApi::LeaderboardPage(std::string_view short_code, int entry_count,
                                                               int offset) {
  auto code = PartitionedShortCode::Parse(short_code);
  if (!code || !FindLeaderboard(code->base)) return CodeError();
  if (entry_count < 1 || entry_count > kMaxPageSize) return ApiError::Field("entryCount", "INVALID");
  if (offset < 0) return ApiError::Field("offset", "INVALID");

  std::vector<BackendJson> entries;
  SqlStatement rows = db_.Query(
      "SELECT e.player_id, p.display_name, e.fields FROM leaderboard_entries e"
      " JOIN players p ON p.player_id = e.player_id"
      " WHERE e.short_code = ?1 ORDER BY e.rank_key, e.entry_id LIMIT ?2 OFFSET ?3",
      short_code, entry_count, offset);
  std::int64_t rank = offset;
  while (rows.Next()) entries.push_back(EntryDocument(++rank, rows.Text(0), rows.Text(1), rows.Text(2)));
  if (db_.failed()) return ApiError::Message("storage failure: " + db_.failure());
  return entries;
}

std::optional<BackendJson> ServerApi::LeaderboardEntry(std::string_view short_code, std::string_view player_id) {
  SqlStatement own = db_.Query(
      "SELECT e.entry_id, e.rank_key, p.display_name, e.fields FROM leaderboard_entries e"
      " JOIN players p ON p.player_id = e.player_id WHERE e.short_code = ?1 AND e.player_id = ?2",
      short_code, player_id);
  if (!own.Next()) return std::nullopt;
  // The entries ahead: those with a better value, then those with the same value posted
  // earlier. Two plain ranges of the rank index count about twice as fast as one row-value
  // comparison, which tests the entry id of every row it passes.
  SqlStatement ahead = db_.Query(
      "SELECT (SELECT COUNT(*) FROM leaderboard_entries WHERE short_code = ?1 AND rank_key < ?2)"
      " + (SELECT COUNT(*) FROM leaderboard_entries WHERE short_code = ?1 AND rank_key = ?2 AND entry_id < ?3)",
      short_code, own.Real(1), own.Int(0));
  if (!ahead.Next()) return std::nullopt;
  return EntryDocument(ahead.Int(0) + 1, std::string(player_id), own.Text(2), own.Text(3));
}

}  // namespace tri
