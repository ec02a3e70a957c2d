-- the player's saved state

-- The four documents of the game's state save, each a JSON object, as last stored.
CREATE TABLE player_state (
  player_id     TEXT PRIMARY KEY REFERENCES players (player_id),
  timers        TEXT NOT NULL,
  player_values TEXT NOT NULL,
  items         TEXT NOT NULL,
  completions   TEXT NOT NULL,
  saved_ms      INTEGER NOT NULL
);
