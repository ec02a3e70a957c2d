-- the players' entries to regular events
--
-- One row per player, season and event: the time sent, the entry mode mark ("1" full effort,
-- "0" normal, "-1" relaxed), what the event was worth when entered (its trial's prestige cut to
-- a whole number and its level), and, once the day end resolved the event, the place and
-- prizes. game_day counts days since 1970 of the game's calendar (a day ends at 22:00 UTC);
-- entered_ms and entry_seq keep the order of entry, which breaks ties of time.
CREATE TABLE event_entries (
  player_id   TEXT NOT NULL,
  season      INTEGER NOT NULL,
  event_id    INTEGER NOT NULL,
  game_day    BIGINT NOT NULL,
  time_cs     BIGINT NOT NULL,
  full_mark   TEXT NOT NULL,
  flag        TEXT NOT NULL,
  prestige    INTEGER NOT NULL,
  reputation  INTEGER NOT NULL,
  entered_ms  BIGINT NOT NULL,
  entry_seq   BIGINT NOT NULL,
  resolved    INTEGER NOT NULL DEFAULT 0,
  pos         INTEGER NOT NULL DEFAULT 0,
  oro         BIGINT NOT NULL DEFAULT 0,
  exp         BIGINT NOT NULL DEFAULT 0,
  fans        BIGINT NOT NULL DEFAULT 0,
  points      BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (player_id, season, event_id)
);
CREATE INDEX event_entries_open ON event_entries (resolved, season, event_id, time_cs, entry_seq);

-- A result mail names the place it was won at ("FromID") and the season ("Temp").
ALTER TABLE mails ADD COLUMN from_id TEXT NOT NULL DEFAULT '';
ALTER TABLE mails ADD COLUMN temp TEXT NOT NULL DEFAULT '';
