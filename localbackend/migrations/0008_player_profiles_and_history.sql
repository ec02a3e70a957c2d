-- the player's profile, activity history and shared records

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
