-- the league and the special events
--
-- A member of the league belongs to one group of one level (1 the lowest, 4 the highest); seq
-- is his order within the group, which breaks ties of trophies. pre_level and pre_grp are where
-- he stood in the last closed cycle (0 when he was in none).
CREATE TABLE league_members (
  player_id TEXT PRIMARY KEY,
  level     INTEGER NOT NULL,
  grp       INTEGER NOT NULL,
  seq       BIGINT NOT NULL,
  pre_level INTEGER NOT NULL DEFAULT 0,
  pre_grp   INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX league_members_group ON league_members (level, grp, seq);

-- The best run of a player for one league day (season, cycle 1..4, day 1..7), with the level and
-- group he ran in; run_seq is the order of that best run, which breaks ties of time.
CREATE TABLE league_runs (
  player_id TEXT NOT NULL,
  season    INTEGER NOT NULL,
  cycle     INTEGER NOT NULL,
  day       INTEGER NOT NULL,
  level     INTEGER NOT NULL,
  grp       INTEGER NOT NULL,
  time_cs   BIGINT NOT NULL,
  run_seq   BIGINT NOT NULL,
  flag      TEXT NOT NULL,
  PRIMARY KEY (player_id, season, cycle, day)
);
CREATE INDEX league_runs_group ON league_runs (season, cycle, day, level, grp, time_cs, run_seq);

-- The trophies a player won in a cycle, in the level and group of that cycle.
CREATE TABLE league_trophies (
  player_id TEXT NOT NULL,
  season    INTEGER NOT NULL,
  cycle     INTEGER NOT NULL,
  level     INTEGER NOT NULL,
  grp       INTEGER NOT NULL,
  trophies  BIGINT NOT NULL,
  PRIMARY KEY (player_id, season, cycle)
);
CREATE INDEX league_trophies_group ON league_trophies (season, cycle, level, grp);

-- The league days the day end closed, in the order it closed them.
CREATE TABLE league_closed_days (
  season    INTEGER NOT NULL,
  cycle     INTEGER NOT NULL,
  day       INTEGER NOT NULL,
  trial     INTEGER NOT NULL,
  closed_seq BIGINT NOT NULL,
  PRIMARY KEY (season, cycle, day)
);

-- The best run of a player in a special event on one game day, and the season points the
-- special events gave him.
CREATE TABLE special_event_runs (
  player_id TEXT NOT NULL,
  season    INTEGER NOT NULL,
  event_id  INTEGER NOT NULL,
  game_day  BIGINT NOT NULL,
  time_cs   BIGINT NOT NULL,
  run_seq   BIGINT NOT NULL,
  flag      TEXT NOT NULL,
  PRIMARY KEY (player_id, season, event_id, game_day)
);
CREATE INDEX special_event_runs_day ON special_event_runs (game_day, event_id, time_cs, run_seq);
