// Leaderboards: definitions, posted scores, pages in rank order and a player's own entry.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "localbackend/rank_index.h"
#include "localbackend/server_api.h"
#include "localbackend/short_code.h"
#include "localbackend/sql_database.h"
#include "localbackend/text_rules.h"

namespace tri {
namespace {

constexpr int kMaxPageSize = 1000;
constexpr const char* kReservedFields[] = {"rank", "userName", "userId"};

ApiError CodeError() { return ApiError::Field("leaderboardShortCode", "INVALID"); }

// The two zeros are one value, so negating 0 must not make a second one.
double RankKey(double value, LeaderboardOrder order) {
  const double key = order == LeaderboardOrder::Descending ? -value : value;
  return key == 0 ? 0.0 : key;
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

// Reads the stored fields the way they are written: a flat object of plain ASCII texts and
// integers, without spaces or escapes. `field(key, value)` is called for each in order, the
// value a text (std::string_view) or an integer (signed when negative). Anything else returns
// false, and the caller parses the text in full; since everything taken here is read exactly
// as the full parser reads it, both give the same fields.
template <typename Field>
bool ScanPlainFields(std::string_view text, Field&& field) {
  std::size_t at = 0;
  const auto plain_text = [&](std::string_view& out) {
    if (at >= text.size() || text[at] != '"') return false;
    const std::size_t start = ++at;
    while (at < text.size() && text[at] != '"') {
      const auto c = static_cast<unsigned char>(text[at]);
      if (c == '\\' || c < 0x20 || c >= 0x80) return false;
      ++at;
    }
    if (at >= text.size()) return false;
    out = text.substr(start, at - start);
    ++at;
    return true;
  };
  if (text.empty() || text[at++] != '{') return false;
  if (at < text.size() && text[at] == '}') return at + 1 == text.size();
  while (true) {
    std::string_view key;
    if (!plain_text(key) || at >= text.size() || text[at++] != ':') return false;
    if (at >= text.size()) return false;
    if (text[at] == '"') {
      std::string_view value;
      if (!plain_text(value)) return false;
      field(key, value);
    } else {
      const bool negative = text[at] == '-';
      const std::size_t digits = at + (negative ? 1 : 0);
      std::size_t end = digits;
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
      // Leading zeros, fractions, exponents and numbers near the integer limits are left to
      // the full parser.
      if (end == digits || end - digits > 18 || (text[digits] == '0' && end - digits > 1)) return false;
      if (end < text.size() && (text[end] == '.' || text[end] == 'e' || text[end] == 'E')) return false;
      std::uint64_t magnitude = 0;
      for (std::size_t i = digits; i < end; ++i) magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
      if (negative) {
        field(key, -static_cast<std::int64_t>(magnitude));
      } else {
        field(key, magnitude);
      }
      at = end;
    }
    if (at >= text.size()) return false;
    const char next = text[at++];
    if (next == '}') return at == text.size();
    if (next != ',') return false;
  }
}

// Adds the stored fields to an entry document. Fields are read straight into the entry when
// they are stored in their plain form (they always are when a post wrote them), which spares
// a page the building and moving of a second document per entry.
void AddStoredFields(BackendJson& entry, const std::string& text) {
  if (ScanPlainFields(text, [](std::string_view, const auto&) {})) {
    ScanPlainFields(
        text, [&entry](std::string_view key, const auto& value) { entry[std::string(key)] = BackendJson(value); });
    return;
  }
  BackendJson fields = ParseFields(text);
  for (auto& [key, value] : fields.get_ref<BackendJson::object_t&>()) entry[key] = std::move(value);
}

// Puts the player's entry on a board at `key`, in place of his `previous` one: the new row gets a
// new, higher entry id, so among equal values it counts as the latest. The rank counts change
// in the same transaction. The new entry's id, 0 when the database failed.
std::int64_t ReplaceEntry(SqlDatabase& db, std::string_view short_code, std::string_view base_code,
                          std::string_view player_id, double key, const std::string& fields, std::int64_t now_ms,
                          const std::optional<RankPosition>& previous) {
  if (previous) db.Execute("DELETE FROM leaderboard_entries WHERE entry_id = $1", previous->entryId);
  std::int64_t entry_id = 0;
  {
    SqlStatement inserted = db.Query(
        "INSERT INTO leaderboard_entries (short_code, base_code, player_id, rank_key, fields, posted_ms)"
        " VALUES ($1, $2, $3, $4, $5, $6) RETURNING entry_id",
        short_code, base_code, player_id, key, fields, now_ms);
    if (inserted.Next()) entry_id = inserted.Int(0);
    inserted.Run();
  }
  if (db.failed()) return 0;
  const RankPosition added{key, entry_id};
  RankIndex(db).Apply(short_code,
                      previous ? std::span<const RankPosition>(&*previous, 1) : std::span<const RankPosition>(),
                      {&added, 1});
  return db.failed() ? 0 : entry_id;
}

// The fields a raised entry is stored with.
std::string RaisedFields(std::string_view field, std::int64_t total, std::string_view flag) {
  BackendJson fields = BackendJson::object();
  fields[std::string(field)] = total;
  fields["Flag"] = flag;
  return fields.dump();
}

}  // namespace

ApiStatus ServerApi::DefineLeaderboard(const LeaderboardDefinition& definition) {
  auto parsed = PartitionedShortCode::Parse(definition.shortCode);
  if (!parsed || !parsed->partitions.empty() || definition.sortField.empty()) {
    return ApiError::Message("invalid leaderboard definition " + definition.shortCode);
  }
  const auto previous = FindLeaderboard(definition.shortCode);
  // Every start defines every board again: one stored as it is defined is left untouched.
  const bool same = previous && previous->sortField == definition.sortField && previous->order == definition.order;
  if (same) return Done{};
  if (!db_.Execute("INSERT INTO leaderboards (short_code, sort_field, descending) VALUES ($1, $2, $3)"
                   " ON CONFLICT (short_code) DO UPDATE SET sort_field = $2, descending = $3",
                   definition.shortCode, definition.sortField, definition.order == LeaderboardOrder::Descending)) {
    return StorageError(db_);
  }
  if (previous) return RerankEntries(definition);
  return Done{};
}

ApiStatus ServerApi::RerankEntries(const LeaderboardDefinition& definition) {
  std::vector<std::pair<std::int64_t, double>> keys;
  {
    SqlStatement rows =
        db_.Query("SELECT entry_id, fields FROM leaderboard_entries WHERE base_code = $1", definition.shortCode);
    while (rows.Next()) {
      // An entry posted without the new sort field sorts last, whatever the order.
      const auto value = SortValue(ParseFields(rows.Text(1)), definition.sortField);
      keys.emplace_back(rows.Int(0), value ? RankKey(*value, definition.order) : HUGE_VAL);
    }
  }
  for (const auto& [entry_id, key] : keys) {
    db_.Execute("UPDATE leaderboard_entries SET rank_key = $2 WHERE entry_id = $1", entry_id, key);
  }
  std::vector<std::string> boards;
  {
    SqlStatement codes =
        db_.Query("SELECT DISTINCT short_code FROM leaderboard_entries WHERE base_code = $1", definition.shortCode);
    while (codes.Next()) boards.push_back(codes.Text(0));
  }
  RankIndex ranks(db_);
  for (const std::string& board : boards) ranks.Rebuild(board);
  if (db_.failed()) return StorageError(db_);
  return Done{};
}

ApiStatus ServerApi::RebuildPendingRanks() {
  std::vector<std::string> boards;
  {
    SqlStatement codes = db_.Query("SELECT short_code FROM leaderboard_rank_rebuilds");
    while (codes.Next()) boards.push_back(codes.Text(0));
  }
  RankIndex ranks(db_);
  for (const std::string& board : boards) {
    ranks.Rebuild(board);
    db_.Execute("DELETE FROM leaderboard_rank_rebuilds WHERE short_code = $1", board);
  }
  if (db_.failed()) return StorageError(db_);
  return Done{};
}

std::optional<LeaderboardDefinition> ServerApi::FindLeaderboard(std::string_view base_code) {
  SqlStatement row =
      db_.Query("SELECT short_code, sort_field, descending FROM leaderboards WHERE short_code = $1", base_code);
  if (!row.Next()) return std::nullopt;
  return LeaderboardDefinition{row.Text(0), row.Text(1),
                               row.Int(2) != 0 ? LeaderboardOrder::Descending : LeaderboardOrder::Ascending};
}

BackendJson ServerApi::EntryDocument(std::int64_t rank, const std::string& player_id, const std::string& display_name,
                                     const std::string& fields_text) {
  BackendJson entry = BackendJson::object();
  // Room for the entry's own keys and a few fields, so the object is not regrown as it fills.
  entry.get_ref<BackendJson::object_t&>().reserve(8);
  entry["rank"] = rank;
  entry["userName"] = display_name;
  entry["userId"] = player_id;
  AddStoredFields(entry, fields_text);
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
  std::optional<RankPosition> previous;
  {
    SqlStatement row =
        db_.Query("SELECT rank_key, entry_id FROM leaderboard_entries WHERE short_code = $1 AND player_id = $2",
                  short_code, player_id);
    if (row.Next()) previous = RankPosition{row.Real(0), row.Int(1)};
  }
  // Only a strictly better value replaces an entry: an equal one would otherwise move the
  // player behind everybody who reached that value after the first post.
  if (previous && previous->rankKey <= key) {
    auto entry = LeaderboardEntry(short_code, player_id);
    return ScorePost{false, entry.value_or(BackendJson::object())};
  }
  if (ReplaceEntry(db_, short_code, code->base, player_id, key, fields.dump(), NowMillis(), previous) == 0) {
    return StorageError(db_);
  }

  auto entry = LeaderboardEntry(short_code, player_id);
  if (!entry) return ApiError::Message("storage failure: the posted entry cannot be read back");
  BackendJson message = BackendJson::object();
  message["@class"] = "NewHighScoreMessage";
  message["leaderboardShortCode"] = short_code;
  message["entry"] = *entry;
  PushToPlayer(player_id, std::move(message));
  return ScorePost{true, std::move(*entry)};
}

ApiStatus ServerApi::RaiseScores(std::string_view player_id, const std::vector<std::string>& short_codes,
                                 std::string_view field, std::int64_t amount, std::string_view flag) {
  ScoreRaises raises;
  if (ApiStatus queued = QueueRaises(raises, player_id, short_codes, field, amount, flag); !queued) return queued;
  return ApplyRaises(raises);
}

ApiStatus ServerApi::QueueRaises(ScoreRaises& raises, std::string_view player_id,
                                 const std::vector<std::string>& short_codes, std::string_view field,
                                 std::int64_t amount, std::string_view flag) {
  if (amount <= 0 || short_codes.empty()) return Done{};
  if (!FindPlayer(player_id)) return ApiError::Field("PLAYER", "INVALID");
  if (raises.boards_.empty()) raises.field_ = field;
  if (raises.field_ != field) return ApiError::Message("raises of another field in the same batch");
  if (auto error = CheckFields(BackendJson{{std::string(field), 0}, {"Flag", flag}})) return *error;
  const std::int64_t now_ms = NowMillis();
  for (const std::string& short_code : short_codes) {
    auto [at, fresh] = raises.boardIndex_.try_emplace(short_code, raises.boards_.size());
    if (fresh) {
      // Checked before the board joins the batch, so a refused board leaves nothing behind.
      raises.boardIndex_.erase(at);
      auto code = PartitionedShortCode::Parse(short_code);
      if (!code) return CodeError();
      // The boards of one batch mostly share their base, so each definition is looked up once.
      std::optional<LeaderboardOrder> order;
      for (const ScoreRaises::Board& known : raises.boards_) {
        if (known.baseCode == code->base) order = known.order;
      }
      if (!order) {
        const std::optional<LeaderboardDefinition> found = FindLeaderboard(code->base);
        if (!found || found->sortField != field) return CodeError();
        order = found->order;
      }
      at = raises.boardIndex_.emplace(short_code, raises.boards_.size()).first;
      raises.boards_.push_back({short_code, code->base, *order, {}});
    }
    raises.boards_[at->second].raises.push_back({std::string(player_id), amount, std::string(flag), now_ms});
  }
  return Done{};
}

ApiStatus ServerApi::ApplyRaises(ScoreRaises& raises) {
  // Where a player's entry on the board stands as the raises come, one after another.
  struct Standing {
    std::optional<RankPosition> stored;  // the entry before the batch
    bool hasEntry = false;
    double key = 0;
    std::int64_t total = 0;
    const ScoreRaises::Raise* last = nullptr;  // the raise that last made the entry anew
    std::size_t lastAt = 0;
  };
  const std::string& field = raises.field_;
  for (const ScoreRaises::Board& board : raises.boards_) {
    std::unordered_map<std::string_view, Standing> standings;
    for (std::size_t at = 0; at < board.raises.size(); ++at) {
      const ScoreRaises::Raise& raise = board.raises[at];
      auto [it, fresh] = standings.try_emplace(raise.playerId);
      Standing& standing = it->second;
      if (fresh) {
        SqlStatement row = db_.Query(
            "SELECT rank_key, entry_id, fields FROM leaderboard_entries WHERE short_code = $1 AND player_id = $2",
            board.shortCode, raise.playerId);
        if (row.Next()) {
          standing.stored = RankPosition{row.Real(0), row.Int(1)};
          standing.hasEntry = true;
          standing.key = standing.stored->rankKey;
          // The total as stored; a stored value that is no whole number counts from nothing.
          const BackendJson fields = ParseFields(row.Text(2));
          if (const auto value = fields.find(field); value != fields.end() && value->is_number_integer()) {
            standing.total = value->get<std::int64_t>();
          }
        }
      }
      const std::int64_t total = standing.total + raise.amount;
      const double key = RankKey(static_cast<double>(total), board.order);
      // As with a post, only a better total replaces the entry.
      if (standing.hasEntry && standing.key <= key) continue;
      standing.hasEntry = true;
      standing.key = key;
      standing.total = total;
      standing.last = &raise;
      standing.lastAt = at;
    }
    // New entries in the order of the raises that made them, so that among equal totals the
    // later one has the higher entry id, as when each was written as it came.
    std::vector<const Standing*> changed;
    for (const auto& [player, standing] : standings) {
      if (standing.last != nullptr) changed.push_back(&standing);
    }
    std::sort(changed.begin(), changed.end(),
              [](const Standing* a, const Standing* b) { return a->lastAt < b->lastAt; });
    std::vector<RankPosition> removed;
    std::vector<RankPosition> added;
    added.reserve(changed.size());
    for (const Standing* standing : changed) {
      if (standing->stored) {
        removed.push_back(*standing->stored);
        db_.Execute("DELETE FROM leaderboard_entries WHERE entry_id = $1", standing->stored->entryId);
      }
    }
    for (const Standing* standing : changed) {
      const ScoreRaises::Raise& raise = *standing->last;
      SqlStatement inserted = db_.Query(
          "INSERT INTO leaderboard_entries (short_code, base_code, player_id, rank_key, fields, posted_ms)"
          " VALUES ($1, $2, $3, $4, $5, $6) RETURNING entry_id",
          board.shortCode, board.baseCode, raise.playerId, standing->key,
          RaisedFields(field, standing->total, raise.flag), raise.postedMs);
      if (inserted.Next()) added.push_back({standing->key, inserted.Int(0)});
      inserted.Run();
    }
    if (db_.failed()) return StorageError(db_);
    RankIndex(db_).Apply(board.shortCode, removed, added);
    if (db_.failed()) return StorageError(db_);
  }
  raises = ScoreRaises();
  return Done{};
}

ApiResult<LeaderboardPageResult> ServerApi::LeaderboardPage(std::string_view short_code, int entry_count,
                                                            std::optional<RankPosition> after) {
  auto code = PartitionedShortCode::Parse(short_code);
  if (!code || !FindLeaderboard(code->base)) return CodeError();
  if (entry_count < 1 || entry_count > kMaxPageSize) return ApiError::Field("entryCount", "INVALID");

  // A page after a position starts where the index has it, so every page costs the same; the
  // rank of its first entry comes from the counts. A position no longer on the board still
  // marks where the page starts.
  LeaderboardPageResult page;
  std::int64_t rank = 0;
  if (after) {
    RankIndex ranks(db_);
    rank = ranks.CountAhead(short_code, {after->rankKey, after->entryId + 1});
  }
  SqlStatement rows =
      after ? db_.Query(
                  "SELECT e.player_id, p.display_name, e.fields, e.rank_key, e.entry_id FROM leaderboard_entries e"
                  " JOIN players p ON p.player_id = e.player_id WHERE e.short_code = $1"
                  " AND (e.rank_key, e.entry_id) > ($3, $4) ORDER BY e.rank_key, e.entry_id LIMIT $2",
                  short_code, entry_count, after->rankKey, after->entryId)
            : db_.Query(
                  "SELECT e.player_id, p.display_name, e.fields, e.rank_key, e.entry_id FROM leaderboard_entries e"
                  " JOIN players p ON p.player_id = e.player_id WHERE e.short_code = $1"
                  " ORDER BY e.rank_key, e.entry_id LIMIT $2",
                  short_code, entry_count);
  while (rows.Next()) {
    page.entries.push_back(EntryDocument(++rank, rows.Text(0), rows.Text(1), rows.Text(2)));
    page.last = RankPosition{rows.Real(3), rows.Int(4)};
  }
  if (db_.failed()) return StorageError(db_);
  return page;
}

std::optional<BackendJson> ServerApi::LeaderboardEntry(std::string_view short_code, std::string_view player_id) {
  SqlStatement own = db_.Query(
      "SELECT e.entry_id, e.rank_key, p.display_name, e.fields FROM leaderboard_entries e"
      " JOIN players p ON p.player_id = e.player_id WHERE e.short_code = $1 AND e.player_id = $2",
      short_code, player_id);
  if (!own.Next()) return std::nullopt;
  RankIndex ranks(db_);
  const std::int64_t ahead = ranks.CountAhead(short_code, {own.Real(1), own.Int(0)});
  return EntryDocument(ahead + 1, std::string(player_id), own.Text(2), own.Text(3));
}

}  // namespace tri
