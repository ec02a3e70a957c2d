-- club office donations, the club bonus and the club events' bookings and points
--
-- The game month (a season) and the game day a club last bought its bonus: the count of `bonus`
-- is of that month, and the perk is on for the members until that game day ends.
ALTER TABLE clubs ADD COLUMN bonus_season INTEGER NOT NULL DEFAULT 0;
ALTER TABLE clubs ADD COLUMN bonus_day BIGINT NOT NULL DEFAULT 0;

-- One donation a player and game day (days since 1970 of the game's calendar), to the club he
-- was in; the season's sums per member make the donation ranking.
CREATE TABLE club_donations (
  player_id TEXT NOT NULL,
  game_day  BIGINT NOT NULL,
  team_id   TEXT NOT NULL,
  season    INTEGER NOT NULL,
  pay1      BIGINT NOT NULL,
  pay2      BIGINT NOT NULL,
  PRIMARY KEY (player_id, game_day)
);
CREATE INDEX club_donations_by_club ON club_donations (team_id, season);

-- One booked place of a club event a player and game day. `team_code` is the club's team the
-- entry counts for ("0" A, "1" B, "2" a single entry of an individual event); entry_seq keeps
-- the order of the bookings, which breaks ties. The day end writes the place the entry's team
-- (or the entrant alone) took, the club coins won and the salary paid.
CREATE TABLE club_event_entries (
  player_id     TEXT NOT NULL,
  game_day      BIGINT NOT NULL,
  team_id       TEXT NOT NULL,
  season        INTEGER NOT NULL,
  club_event_id INTEGER NOT NULL,
  plaza         INTEGER NOT NULL,
  team_code     TEXT NOT NULL,
  time_cs       BIGINT NOT NULL,
  entry_seq     BIGINT NOT NULL,
  resolved      INTEGER NOT NULL DEFAULT 0,
  place         INTEGER NOT NULL DEFAULT 0,
  prize         BIGINT NOT NULL DEFAULT 0,
  salary        BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (player_id, game_day),
  UNIQUE (team_id, game_day, club_event_id, plaza)
);
CREATE INDEX club_event_entries_of_day ON club_event_entries (game_day, resolved, club_event_id);

-- The points each club won on a game day, summed over the day's club events.
CREATE TABLE club_points (
  team_id  TEXT NOT NULL,
  game_day BIGINT NOT NULL,
  season   INTEGER NOT NULL,
  points   BIGINT NOT NULL,
  PRIMARY KEY (team_id, game_day)
);
CREATE INDEX club_points_by_season ON club_points (season, team_id);
