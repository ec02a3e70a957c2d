#include "localbackend/migrations.h"

#include "localbackend/sql_database.h"

namespace tri {
namespace {

constexpr Migration kMigrations[] = {
    {1, "accounts, leaderboards, teams and team chat", R"sql(
CREATE TABLE players (
  player_id      TEXT PRIMARY KEY,
  user_name      TEXT NOT NULL,
  user_name_key  TEXT NOT NULL UNIQUE,
  display_name   TEXT NOT NULL DEFAULT '',
  password_salt  TEXT NOT NULL,
  password_hash  TEXT NOT NULL,
  password_rounds INTEGER NOT NULL,
  created_ms     INTEGER NOT NULL
);

CREATE TABLE id_sequence (
  id    INTEGER PRIMARY KEY CHECK (id = 1),
  value INTEGER NOT NULL
);
INSERT INTO id_sequence (id, value) VALUES (1, 0);

CREATE TABLE leaderboards (
  short_code TEXT PRIMARY KEY,
  sort_field TEXT NOT NULL,
  descending INTEGER NOT NULL
);

-- entry_id grows with every post (AUTOINCREMENT never reuses one), so it orders equal values
-- by who got there first. rank_key is the sort value, negated on descending boards, so every
-- page reads one index in one direction.
CREATE TABLE leaderboard_entries (
  entry_id   INTEGER PRIMARY KEY AUTOINCREMENT,
  short_code TEXT NOT NULL,
  base_code  TEXT NOT NULL,
  player_id  TEXT NOT NULL REFERENCES players (player_id),
  rank_key   REAL NOT NULL,
  fields     TEXT NOT NULL,
  posted_ms  INTEGER NOT NULL,
  UNIQUE (short_code, player_id)
);
CREATE INDEX leaderboard_entries_by_rank ON leaderboard_entries (short_code, rank_key, entry_id);

CREATE TABLE teams (
  team_id    TEXT PRIMARY KEY,
  team_type  TEXT NOT NULL,
  team_name  TEXT NOT NULL,
  owner_id   TEXT REFERENCES players (player_id),
  created_ms INTEGER NOT NULL
);

CREATE TABLE team_members (
  member_seq INTEGER PRIMARY KEY AUTOINCREMENT,
  team_id    TEXT NOT NULL REFERENCES teams (team_id) ON DELETE CASCADE,
  player_id  TEXT NOT NULL REFERENCES players (player_id),
  joined_ms  INTEGER NOT NULL,
  UNIQUE (team_id, player_id)
);
CREATE INDEX team_members_by_player ON team_members (player_id);

CREATE TABLE team_chat (
  message_seq INTEGER PRIMARY KEY AUTOINCREMENT,
  message_id  TEXT NOT NULL UNIQUE,
  team_id     TEXT NOT NULL REFERENCES teams (team_id) ON DELETE CASCADE,
  from_id     TEXT NOT NULL REFERENCES players (player_id),
  message     TEXT NOT NULL,
  when_ms     INTEGER NOT NULL
);
CREATE INDEX team_chat_by_team ON team_chat (team_id, message_seq);
)sql"},
    {2, "account roles and rooms only a role may enter", R"sql(
ALTER TABLE players ADD COLUMN role TEXT NOT NULL DEFAULT '';
ALTER TABLE teams ADD COLUMN required_role TEXT NOT NULL DEFAULT '';
)sql"},
    {3, "rank counts of the leaderboards", R"sql(
-- Counts of each board's entries by prefix of their key (the sort key's ordered bits, then the
-- entry id, as 32 hexadecimal digits), so a rank is found in logarithmic time. A node is named
-- by its depth, its parent's prefix (two 64-bit halves) and its own digit; split nodes have
-- nodes for their next digit.
CREATE TABLE leaderboard_rank_nodes (
  short_code TEXT NOT NULL,
  depth      INTEGER NOT NULL,
  parent_s   INTEGER NOT NULL,
  parent_e   INTEGER NOT NULL,
  digit      INTEGER NOT NULL,
  entries    INTEGER NOT NULL,
  split      INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (short_code, depth, parent_s, parent_e, digit)
) WITHOUT ROWID;

-- Boards whose counts are to be made from their entries when the backend opens: every board
-- that already has entries when this step runs.
CREATE TABLE leaderboard_rank_rebuilds (short_code TEXT PRIMARY KEY);
INSERT INTO leaderboard_rank_rebuilds (short_code) SELECT DISTINCT short_code FROM leaderboard_entries;
)sql"},
    {4, "display names compared without case, and the name a player had before", R"sql(
ALTER TABLE players ADD COLUMN display_name_key TEXT NOT NULL DEFAULT '';
ALTER TABLE players ADD COLUMN previous_display_name TEXT NOT NULL DEFAULT '';
UPDATE players SET display_name_key = LOWER(TRIM(display_name));
CREATE INDEX players_by_display_name ON players (display_name_key);
)sql"},
    {5, "the player's saved state", R"sql(
-- The four documents of the game's state save, each a JSON object, as last stored.
CREATE TABLE player_state (
  player_id     TEXT PRIMARY KEY REFERENCES players (player_id),
  timers        TEXT NOT NULL,
  player_values TEXT NOT NULL,
  items         TEXT NOT NULL,
  completions   TEXT NOT NULL,
  saved_ms      INTEGER NOT NULL
);
)sql"},
    {6, "player documents and day-end jobs", R"sql(
-- One JSON object per player: the values the game loads and saves.
CREATE TABLE player_documents (
  player_id  TEXT PRIMARY KEY REFERENCES players (player_id),
  document   TEXT NOT NULL,
  updated_ms INTEGER NOT NULL
);

-- The last ended day (days since 1970-01-01, UTC) each day-end job has run for.
CREATE TABLE day_end_runs (
  job_name TEXT PRIMARY KEY,
  last_day INTEGER NOT NULL
);
)sql"},
    {7, "the share reward and the day and season the daily values were last rolled over in", R"sql(
CREATE TABLE share_rewards (
  player_id  TEXT PRIMARY KEY REFERENCES players (player_id),
  claimed_ms INTEGER NOT NULL
);
-- Days since 1970 and months since year 0 of the game date (the server clock plus two hours).
CREATE TABLE daily_rollover (
  player_id  TEXT PRIMARY KEY REFERENCES players (player_id),
  game_day   INTEGER NOT NULL,
  game_month INTEGER NOT NULL
);
)sql"},
    {8, "the player's profile, activity history and shared records", R"sql(
-- What the player's card shows besides the account: the chosen flag, the message and whether
-- the player seeks a club ('1' or '0').
CREATE TABLE player_profiles (
  player_id  TEXT PRIMARY KEY REFERENCES players (player_id),
  flag       TEXT NOT NULL DEFAULT '',
  message    TEXT NOT NULL DEFAULT '',
  seeks_club TEXT NOT NULL DEFAULT '0'
);
-- The activity history, oldest first, each entry with the time the backend received it.
CREATE TABLE player_history (
  entry_id    INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id   TEXT NOT NULL REFERENCES players (player_id),
  entry_type  TEXT NOT NULL,
  action      TEXT NOT NULL,
  entry_value TEXT NOT NULL,
  snapshot    TEXT NOT NULL,
  received_ms INTEGER NOT NULL
);
CREATE INDEX player_history_by_player ON player_history (player_id, entry_id);
CREATE TABLE shared_records (
  entry_id    INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id   TEXT NOT NULL REFERENCES players (player_id),
  entry_type  TEXT NOT NULL,
  action      TEXT NOT NULL,
  entry_value TEXT NOT NULL,
  info        TEXT NOT NULL,
  flag        TEXT NOT NULL,
  received_ms INTEGER NOT NULL
);
CREATE INDEX shared_records_by_player ON shared_records (player_id, entry_id);
)sql"},
    {9, "the mail store and the tutorial missions", R"sql(
-- Every mail the backend has sent, one row per mail document, with the player who owns it.
-- The prize slots are reward type codes and amounts as decimal text ("0" for an empty slot).
CREATE TABLE mails (
  mail_id   TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players (player_id),
  template  TEXT NOT NULL,
  kind      TEXT NOT NULL,
  status    TEXT NOT NULL,
  opened    TEXT NOT NULL,
  pt1 TEXT NOT NULL, pt2 TEXT NOT NULL, pt3 TEXT NOT NULL, pt4 TEXT NOT NULL,
  pt5 TEXT NOT NULL, pt6 TEXT NOT NULL, pt7 TEXT NOT NULL, pt8 TEXT NOT NULL,
  pv1 TEXT NOT NULL, pv2 TEXT NOT NULL, pv3 TEXT NOT NULL, pv4 TEXT NOT NULL,
  pv5 TEXT NOT NULL, pv6 TEXT NOT NULL, pv7 TEXT NOT NULL, pv8 TEXT NOT NULL,
  info      TEXT NOT NULL,
  msg       TEXT NOT NULL,
  sent_ms   INTEGER NOT NULL
);
CREATE INDEX mails_by_player ON mails (player_id, sent_ms);

-- The player's tutorial missions: a row once a mission was started; running while it counts
-- the player's actions, finished once its end was recorded and its prize mailed.
CREATE TABLE tutorial_missions (
  player_id TEXT NOT NULL REFERENCES players (player_id),
  mission   INTEGER NOT NULL,
  running   INTEGER NOT NULL,
  finished  INTEGER NOT NULL,
  PRIMARY KEY (player_id, mission)
);
)sql"},
    {10, "one player record: the player documents join the saved state", R"sql(
-- The player's values live in the saved state's player-values document alone. A document kept
-- apart before is moved over for a player who has no saved state yet; where both exist, the
-- saved state is the one the game has been loading and stays.
INSERT INTO player_state (player_id, timers, player_values, items, completions, saved_ms)
  SELECT player_id, '{}', document, '{}', '{}', updated_ms FROM player_documents WHERE true
  ON CONFLICT (player_id) DO NOTHING;
DROP TABLE player_documents;
)sql"},
    {11, "recovery addresses, device-move codes, the outbox and retired accounts", R"sql(
-- The address a player registered to move the account to another device; one account per
-- address, compared lower-cased.
CREATE TABLE recovery_addresses (
  player_id   TEXT PRIMARY KEY REFERENCES players (player_id),
  address     TEXT NOT NULL,
  address_key TEXT NOT NULL UNIQUE,
  set_ms      INTEGER NOT NULL
);
-- The codes mailed to move an account: only a salted hash of each is kept. A code serves once,
-- until it expires or has been guessed wrong too often.
CREATE TABLE recovery_codes (
  code_id      INTEGER PRIMARY KEY AUTOINCREMENT,
  address_key  TEXT NOT NULL,
  player_id    TEXT NOT NULL REFERENCES players (player_id),
  requested_by TEXT NOT NULL REFERENCES players (player_id),
  code_salt    TEXT NOT NULL,
  code_hash    TEXT NOT NULL,
  code_rounds  INTEGER NOT NULL,
  created_ms   INTEGER NOT NULL,
  expires_ms   INTEGER NOT NULL,
  failed_tries INTEGER NOT NULL DEFAULT 0,
  used         INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX recovery_codes_by_address ON recovery_codes (address_key, created_ms);
-- The mails the backend sends. Nothing leaves the machine: they wait here for the console.
CREATE TABLE outbox (
  message_id INTEGER PRIMARY KEY AUTOINCREMENT,
  address    TEXT NOT NULL,
  subject    TEXT NOT NULL,
  body       TEXT NOT NULL,
  sent_ms    INTEGER NOT NULL
);
-- The placeholder account of a device that took over another account by a device move.
CREATE TABLE retired_accounts (
  player_id   TEXT PRIMARY KEY REFERENCES players (player_id),
  replaced_by TEXT NOT NULL REFERENCES players (player_id),
  retired_ms  INTEGER NOT NULL
);
)sql"},
    {12, "the levels of the player's improvements", R"sql(
-- One row per improvement of a player, by its position in the game's catalogue (0 to 22). A
-- player's rows are made from the configured start levels the first time they are read, and
-- keep their levels from then on.
CREATE TABLE player_improvements (
  player_id TEXT NOT NULL REFERENCES players (player_id),
  position  INTEGER NOT NULL,
  level     INTEGER NOT NULL,
  PRIMARY KEY (player_id, position)
) WITHOUT ROWID;
)sql"},
};

int SchemaVersion(SqlDatabase& db) {
  SqlStatement version = db.Query("PRAGMA user_version");
  return version.Next() ? static_cast<int>(version.Int(0)) : -1;
}

}  // namespace

std::span<const Migration> BackendMigrations() { return kMigrations; }

MigrationResult Migrate(SqlDatabase& db, std::span<const Migration> migrations) {
  MigrationResult result;
  const int latest = migrations.empty() ? 0 : migrations.back().version;
  const auto fail = [&](std::string error) {
    result.error = std::move(error);
    result.lockedOut = db.failedForLock();
    db.Rollback();
    db.ResetFailure();
    return result;
  };
  // One step per transaction. The version is read inside it, after the write lock is taken, so
  // a second program opening the same file waits and then sees the steps the first one wrote
  // instead of applying them again.
  for (;;) {
    if (!db.Begin()) return fail("cannot start the schema transaction: " + db.failure());
    result.version = SchemaVersion(db);
    if (result.version < 0) return fail("cannot read the schema version: " + db.failure());
    if (result.version > latest) {
      return fail("the backend database has schema version " + std::to_string(result.version) +
                  ", newer than this program knows (" + std::to_string(latest) + ")");
    }
    const Migration* next = nullptr;
    for (const Migration& step : migrations) {
      if (step.version > result.version) {
        next = &step;
        break;
      }
    }
    if (next == nullptr) {
      db.Rollback();  // nothing was written
      result.ok = true;
      return result;
    }
    if (next->version != result.version + 1) {
      return fail("schema step " + std::to_string(next->version) + " does not follow " +
                  std::to_string(result.version));
    }
    // The version is set inside the step's own transaction, so the step and its number are
    // written together or not at all.
    const std::string set_version = "PRAGMA user_version = " + std::to_string(next->version) + ";";
    if (!db.ExecuteScript(next->sql) || !db.ExecuteScript(set_version) || !db.Commit()) {
      return fail("schema step " + std::to_string(next->version) + " (" + std::string(next->description) +
                  ") failed: " + db.failure());
    }
    result.version = next->version;
  }
}

}  // namespace tri
