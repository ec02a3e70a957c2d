-- player activity: the last time each player played, the device he played on, the clubs' latest
-- member activity, and the indexes the player and club lists of the rankings read

-- The game's reload and save stamp it; the backend's own jobs never do, so it tells when the
-- player himself was last in the game. `device` is the device the player last reloaded on.
CREATE TABLE player_activity (
  player_id    TEXT PRIMARY KEY REFERENCES players (player_id),
  last_seen_ms BIGINT NOT NULL,
  device       TEXT NOT NULL DEFAULT ''
);
CREATE INDEX player_activity_by_time ON player_activity (last_seen_ms, player_id);
CREATE INDEX player_activity_by_device ON player_activity (device, player_id);

-- How many accounts last reloaded on each device, kept beside the stamps so the devices shared
-- by most accounts are one index range.
CREATE TABLE device_accounts (
  device   TEXT PRIMARY KEY,
  accounts BIGINT NOT NULL
);
CREATE INDEX device_accounts_by_count ON device_accounts (accounts, device);

-- The latest activity of any member of each club, raised by every stamp of a member.
CREATE TABLE club_activity (
  team_id      TEXT PRIMARY KEY REFERENCES clubs (team_id) ON DELETE CASCADE,
  last_seen_ms BIGINT NOT NULL
);
CREATE INDEX club_activity_by_time ON club_activity (last_seen_ms, team_id);

CREATE INDEX players_by_creation ON players (created_ms, player_id);

-- The winners of an event's past races, season by season.
CREATE INDEX event_entries_by_place ON event_entries (event_id, pos, season);

-- Players who played before the stamp existed count as last seen at their last save.
INSERT INTO player_activity (player_id, last_seen_ms)
  SELECT player_id, saved_ms FROM player_state;
INSERT INTO club_activity (team_id, last_seen_ms)
  SELECT m.team_id, MAX(a.last_seen_ms) FROM club_members m
  JOIN player_activity a ON a.player_id = m.player_id GROUP BY m.team_id;
