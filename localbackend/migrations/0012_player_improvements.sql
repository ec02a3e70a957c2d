-- the levels of the player's improvements

-- One row per improvement of a player, by its position in the game's catalogue (0 to 22). A
-- player's rows are made from the configured start levels the first time they are read, and
-- keep their levels from then on.
CREATE TABLE player_improvements (
  player_id TEXT NOT NULL REFERENCES players (player_id),
  position  INTEGER NOT NULL,
  level     INTEGER NOT NULL,
  PRIMARY KEY (player_id, position)
) WITHOUT ROWID;
