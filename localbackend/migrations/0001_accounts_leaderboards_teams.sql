-- accounts, leaderboards, teams and team chat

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
