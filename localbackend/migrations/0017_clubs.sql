-- clubs: the club of each Club team, its members ranks, the join requests and each player club past
-- club past (previous club, block)

-- One row per "Club" team, dropped with it. `name_key` is the name lower-cased and trimmed, so no
-- two clubs read alike. `members` counts the rows of club_members: a join raises it only while it
-- stays within the capacity, in one conditional update, so two acceptances racing for the last
-- place cannot both win.
CREATE TABLE clubs (
  team_id        TEXT PRIMARY KEY REFERENCES teams (team_id) ON DELETE CASCADE,
  name_key       TEXT NOT NULL UNIQUE,
  club_type      INTEGER NOT NULL,
  logo           TEXT NOT NULL,
  leader_id      TEXT NOT NULL REFERENCES players (player_id),
  message        TEXT NOT NULL,
  message_ext    TEXT NOT NULL,
  pay1           BIGINT NOT NULL,
  pay2           BIGINT NOT NULL,
  level1         INTEGER NOT NULL,
  level2         INTEGER NOT NULL,
  auto_roster    INTEGER NOT NULL,
  roster_sort    INTEGER NOT NULL,
  -- The game day whose roster was handed to `roster_player`, and whether his member fetch of
  -- that day had it already.
  roster_day     BIGINT NOT NULL,
  roster_player  TEXT NOT NULL,
  roster_fetched INTEGER NOT NULL,
  bonus          INTEGER NOT NULL,
  members        INTEGER NOT NULL,
  created_ms     BIGINT NOT NULL
);

-- A player is in one club at most. The rank is "0" (founder), "1" (sub-leader), "2" (member) or
-- "" (new member); the leader is the club's leader_id whatever his rank text.
CREATE TABLE club_members (
  team_id   TEXT NOT NULL REFERENCES clubs (team_id) ON DELETE CASCADE,
  player_id TEXT NOT NULL UNIQUE REFERENCES players (player_id),
  club_rank TEXT NOT NULL,
  joined_ms BIGINT NOT NULL,
  PRIMARY KEY (team_id, player_id)
);

CREATE TABLE club_requests (
  team_id      TEXT NOT NULL REFERENCES clubs (team_id) ON DELETE CASCADE,
  player_id    TEXT NOT NULL REFERENCES players (player_id),
  requested_ms BIGINT NOT NULL,
  PRIMARY KEY (team_id, player_id)
);
CREATE INDEX club_requests_by_player ON club_requests (player_id);

-- What a player keeps from clubs he left: the last one's id, the game day his block ends and
-- whether he shows his levels to his club mates.
CREATE TABLE club_players (
  player_id     TEXT PRIMARY KEY REFERENCES players (player_id),
  previous_club TEXT NOT NULL,
  block_end_day BIGINT NOT NULL,
  show_stats    TEXT NOT NULL
);
