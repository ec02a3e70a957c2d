-- player documents and day-end jobs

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
