-- the mail store and the tutorial missions

-- Every mail the backend has sent, one row per mail document, with the player who owns it.
-- The prize slots are reward type codes and amounts as decimal text ("0" for an empty slot).
CREATE TABLE mails (
  mail_id   TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players (player_id),
  template  TEXT NOT NULL,
  kind      TEXT NOT NULL,
  status    TEXT NOT NULL,
  opened    TEXT NOT NULL,
  pt1 TEXT NOT NULL, pt2 TEXT NOT NULL, pt3 TEXT NOT NULL, pt4 TEXT NOT NULL,
  pt5 TEXT NOT NULL, pt6 TEXT NOT NULL, pt7 TEXT NOT NULL, pt8 TEXT NOT NULL,
  pv1 TEXT NOT NULL, pv2 TEXT NOT NULL, pv3 TEXT NOT NULL, pv4 TEXT NOT NULL,
  pv5 TEXT NOT NULL, pv6 TEXT NOT NULL, pv7 TEXT NOT NULL, pv8 TEXT NOT NULL,
  info      TEXT NOT NULL,
  msg       TEXT NOT NULL,
  sent_ms   INTEGER NOT NULL
);
CREATE INDEX mails_by_player ON mails (player_id, sent_ms);

-- The player's tutorial missions: a row once a mission was started; running while it counts
-- the player's actions, finished once its end was recorded and its prize mailed.
CREATE TABLE tutorial_missions (
  player_id TEXT NOT NULL REFERENCES players (player_id),
  mission   INTEGER NOT NULL,
  running   INTEGER NOT NULL,
  finished  INTEGER NOT NULL,
  PRIMARY KEY (player_id, mission)
);
