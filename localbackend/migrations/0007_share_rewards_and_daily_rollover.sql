-- the share reward and the day and season the daily values were last rolled over in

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
