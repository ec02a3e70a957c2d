-- friendships, friend requests, energy gifts and sponsor links
--
-- A friend request from one player to another, pending or rejected by its receiver. A pair of
-- players holds at most one request whichever way it was sent: low_id and high_id are the two
-- ids in text order.
CREATE TABLE friend_requests (
  request_id TEXT PRIMARY KEY,
  from_id    TEXT NOT NULL,
  to_id      TEXT NOT NULL,
  low_id     TEXT NOT NULL,
  high_id    TEXT NOT NULL,
  state      TEXT NOT NULL,
  sent_ms    BIGINT NOT NULL,
  UNIQUE (low_id, high_id)
);
CREATE INDEX friend_requests_received ON friend_requests (to_id, state, sent_ms);

-- One row per friendship, the lower id first; each side is found by one index.
CREATE TABLE friendships (
  low_id   TEXT NOT NULL,
  high_id  TEXT NOT NULL,
  since_ms BIGINT NOT NULL,
  PRIMARY KEY (low_id, high_id)
);
CREATE INDEX friendships_high ON friendships (high_id, low_id);

-- The energy one player sent another on a game day (days since 1970 of the game's calendar):
-- one gift a pair and day, however often the sending is tried.
CREATE TABLE energy_gifts (
  sender_id   TEXT NOT NULL,
  receiver_id TEXT NOT NULL,
  game_day    BIGINT NOT NULL,
  PRIMARY KEY (sender_id, receiver_id, game_day)
);
CREATE INDEX energy_gifts_received ON energy_gifts (receiver_id, game_day, sender_id);

-- The sponsor a player named, once: code is the name as the player typed it (trimmed), flag the
-- player's flag when he named it.
CREATE TABLE sponsor_links (
  player_id  TEXT PRIMARY KEY,
  sponsor_id TEXT NOT NULL,
  code       TEXT NOT NULL,
  flag       TEXT NOT NULL,
  linked_ms  BIGINT NOT NULL
);
CREATE INDEX sponsor_links_sponsor ON sponsor_links (sponsor_id, linked_ms, player_id);
