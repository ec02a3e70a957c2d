/*
 * Names the boards trial times are kept on and reads and writes their entries, along with the
 * table of unlocked trials. A board code is a base name followed by name and value pairs for the
 * trial, the season and the flag; the functions that build codes and the one that parses them must
 * agree on the names and their order. An entry holds the time, the flag and two counts, and a
 * damaged entry is read as no time at all.
 */
#include "localbackend/scripts/training/trial_store.h"

#include <algorithm>

#include "localbackend/short_code.h"
#include "localbackend/sql_database.h"
#include "platform/text/numbers.h"

namespace tri {
namespace {

// The time of an entry's stored fields; none when they hold no whole number under "Time".
constexpr std::string_view kBestsSetField = "NTrial";
// Stored in the entries themselves, so the board's current count is the one in its first entry.
constexpr std::string_view kRecordsSetField = "NRecord";

// A count of an entry's fields; entries posted before the counts read 0.
std::int64_t StoredCount(const BackendJson& fields, std::string_view key) {
  const auto count = fields.find(key);
  return count != fields.end() && count->is_number_integer() ? count->get<std::int64_t>() : 0;
}

// The time of an entry's fields with its counts, when the fields hold a time.
std::optional<TrialTime> StoredEntry(const BackendJson& fields) {
  // Guards the find below: text that failed to parse arrives here as a discarded value, which is
  // not an object.
  if (!fields.is_object()) return std::nullopt;
  const auto time = fields.find(kTrialTimeField);
  if (time == fields.end() || !time->is_number_integer()) return std::nullopt;
  TrialTime entry;
  entry.hundredths = time->get<std::int64_t>();
  entry.bestsSet = StoredCount(fields, kBestsSetField);
  entry.recordsSet = StoredCount(fields, kRecordsSetField);
  return entry;
}
std::optional<TrialTime> StoredEntry(const std::string& fields_text) {
  // With exceptions off, broken text gives a discarded value instead of throwing, so one bad row
  // cannot fail the whole read.
  return StoredEntry(BackendJson::parse(fields_text, nullptr, /*allow_exceptions=*/false));
}

// The flag becomes one part of a code whose parts are joined by dots, so a dot in it could pass
// for further parts. Just 1 to 16 ASCII letters, digits, hyphens and underscores are accepted.
bool FlagNamesPartition(std::string_view flag) {
  if (flag.empty() || flag.size() > 16) return false;
  return std::all_of(flag.begin(), flag.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
  });
}

// The trial of a board code of the player's reads, when it is the board asked for: the
// all-time board without a season, that season's board otherwise.
std::optional<int> TrialOfCode(const std::string& code, std::optional<int> season) {
  const std::optional<PartitionedShortCode> parsed = PartitionedShortCode::Parse(code);
  if (!parsed || parsed->base != kTrialTimeBoard) return std::nullopt;
  const auto& parts = parsed->partitions;
  if (parts.empty() || parts[0].first != "Trial") return std::nullopt;
  // For trial 5 in season 3, "Trial.5" after the base matches when no season is asked for, and
  // "Trial.5.Temp.3" when season 3 is. The flag boards match neither: "Trial.5.Flag.x" has two
  // parts but the second is not "Temp", and the season's flag board has three.
  if (season ? parts.size() != 2 || parts[1].first != "Temp" || parts[1].second != ToText(*season)
             : parts.size() != 1) {
    return std::nullopt;
  }
  return TryParseInt(parts[0].second);
}

}  // namespace

std::string TrialBoardCode(int trial_id) {
  std::string code(kTrialTimeBoard);
  code += ".Trial.";
  code += ToText(trial_id);
  return code;
}

std::string TrialSeasonBoardCode(int trial_id, int season) {
  return TrialBoardCode(trial_id) + ".Temp." + ToText(season);
}

std::string TrialFlagBoardCode(int trial_id, std::string_view flag) {
  // An empty code tells the caller that there is no such board; callers must test for it before
  // reading or posting.
  if (!FlagNamesPartition(flag)) return {};
  return TrialBoardCode(trial_id) + ".Flag." + std::string(flag);
}

std::string TrialSeasonFlagBoardCode(int trial_id, int season, std::string_view flag) {
  if (!FlagNamesPartition(flag)) return {};
  // The season comes before the flag, so trial 5, season 3 and flag x end in
  // ".Trial.5.Temp.3.Flag.x".
  return TrialSeasonBoardCode(trial_id, season) + ".Flag." + std::string(flag);
}

ApiResult<std::vector<TrialTime>> ReadPlayerTrialBests(ServerApi& server, std::string_view player_id,
                                                       std::optional<int> season) {
  SqlDatabase& db = server.db();
  std::vector<TrialTime> bests;
  // The query returns the player's entries on all trial boards, including those of flags and other
  // seasons; TrialOfCode then drops the ones not asked for.
  SqlStatement rows = db.Query(
      "SELECT short_code, fields FROM leaderboard_entries WHERE player_id = $1 AND base_code = $2 ORDER BY short_code",
      player_id, kTrialTimeBoard);
  while (rows.Next()) {
    const std::optional<int> trial = TrialOfCode(rows.Text(0), season);
    std::optional<TrialTime> best = StoredEntry(rows.Text(1));
    if (trial && best) {
      best->trialId = *trial;
      best->playerId = std::string(player_id);
      bests.push_back(std::move(*best));
    }
  }
  if (!rows.ok()) return StorageError(db);
  // The rows come ordered by code as text, where trial 10 stands before trial 2, so they are
  // sorted again by number.
  std::sort(bests.begin(), bests.end(), [](const TrialTime& a, const TrialTime& b) { return a.trialId < b.trialId; });
  return bests;
}

ApiResult<std::optional<TrialTime>> ReadPlayerBoardBest(ServerApi& server, std::string_view board_code,
                                                        std::string_view player_id) {
  SqlDatabase& db = server.db();
  SqlStatement row = db.Query("SELECT fields FROM leaderboard_entries WHERE short_code = $1 AND player_id = $2",
                              board_code, player_id);
  std::optional<TrialTime> best;
  if (row.Next()) {
    best = StoredEntry(row.Text(0));
    if (best) best->playerId = std::string(player_id);
  }
  // Tested after the read because a failed query and a player without an entry both give no row.
  if (!row.ok()) return StorageError(db);
  return best;
}

ApiResult<std::optional<TrialTime>> ReadBoardRecord(ServerApi& server, std::string_view board_code) {
  // One entry is enough: the board is defined as ascending, so its first entry has the lowest
  // time.
  const ApiResult<LeaderboardPageResult> page = server.LeaderboardPage(board_code, 1);
  if (!page) return page.error();
  if (page->entries.empty()) return std::optional<TrialTime>{};
  const BackendJson& entry = page->entries.front();
  std::optional<TrialTime> stored = StoredEntry(entry);
  // A first entry without a readable time counts as no record, so the next posted time is treated
  // as setting one.
  if (!stored) return std::optional<TrialTime>{};
  TrialTime record = std::move(*stored);
  record.playerId = entry.value("userId", std::string());
  record.displayName = entry.value("userName", std::string());
  return std::optional<TrialTime>{std::move(record)};
}

ApiStatus PostTrialTime(ServerApi& server, std::string_view board_code, std::string_view player_id,
                        std::int64_t hundredths, std::string_view flag, std::int64_t bests_set,
                        std::int64_t records_set) {
  const ApiResult<ScorePost> posted = server.PostScore(player_id, board_code,
                                                       BackendJson{{kTrialTimeField, hundredths},
                                                                   {kTrialFlagField, flag},
                                                                   {kBestsSetField, bests_set},
                                                                   {kRecordsSetField, records_set}});
  // Only failure is passed on; the details of the post are dropped, so a caller cannot tell from
  // here whether the time replaced the old one.
  if (!posted) return posted.error();
  return Done{};
}

std::string SecondsText(std::int64_t hundredths) {
  const std::string sign = hundredths < 0 ? "-" : "";
  // The sign is split off first because division and remainder of a negative number would both be
  // negative: -5 gives "-0.05".
  const std::int64_t magnitude = hundredths < 0 ? -hundredths : hundredths;
  const std::string cents = ToText(magnitude % 100);
  // Hundredths below 10 need a leading zero: 605 is "6.05", not "6.5", and 1234 is "12.34".
  return sign + ToText(magnitude / 100) + "." + (cents.size() < 2 ? "0" + cents : cents);
}

ApiResult<std::vector<int>> ReadTrialUnlocks(SqlDatabase& db, std::string_view player_id) {
  std::vector<int> trials;
  SqlStatement rows =
      db.Query("SELECT trial_id FROM player_trial_unlocks WHERE player_id = $1 ORDER BY trial_id", player_id);
  while (rows.Next()) trials.push_back(static_cast<int>(rows.Int(0)));
  if (!rows.ok()) return StorageError(db);
  return trials;
}

ApiResult<bool> RecordTrialUnlock(SqlDatabase& db, std::string_view player_id, int trial_id, std::int64_t now_ms) {
  SqlStatement inserted = db.Query(
      "INSERT INTO player_trial_unlocks (player_id, trial_id, unlocked_ms) VALUES ($1, $2, $3)"
      " ON CONFLICT (player_id, trial_id) DO NOTHING RETURNING trial_id",
      player_id, trial_id, now_ms);
  // RETURNING gives a row just when one was inserted, so a trial unlocked before yields false and
  // keeps its first unlock time.
  const bool added = inserted.Next();
  if (!inserted.ok()) return StorageError(db);
  return added;
}

}  // namespace tri
