-- the supporter grants each player was paid, one row per source

-- A source names what paid the days ("Noob", "Code:<code>", "Mission:<id>"); the primary key makes
-- each source pay a player once.
CREATE TABLE supporter_grants (
  player_id  TEXT NOT NULL REFERENCES players (player_id),
  source     TEXT NOT NULL,
  days       INTEGER NOT NULL,
  granted_ms INTEGER NOT NULL,
  PRIMARY KEY (player_id, source)
);
