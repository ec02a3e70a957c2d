-- trial unlocks, and the trial records' reads by player

-- The trials each player unlocked, once each.
CREATE TABLE player_trial_unlocks (
  player_id   TEXT NOT NULL REFERENCES players (player_id),
  trial_id    INTEGER NOT NULL,
  unlocked_ms BIGINT NOT NULL,
  PRIMARY KEY (player_id, trial_id)
);

-- The trial records are leaderboards; a player's own bests of every trial are read by player.
CREATE INDEX leaderboard_entries_by_player ON leaderboard_entries (player_id, base_code);
