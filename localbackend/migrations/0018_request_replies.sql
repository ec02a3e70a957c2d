-- The replies of the requests a server carried out, by the player and the request id the game
-- gave, so that a request sent again after a lost answer gets that answer instead of running
-- twice. Kept for minutes only; the server deletes older rows.
CREATE TABLE request_replies (
  player_id TEXT NOT NULL,
  request_id TEXT NOT NULL,
  reply TEXT NOT NULL,
  stored_ms INTEGER NOT NULL,
  PRIMARY KEY (player_id, request_id)
);
CREATE INDEX request_replies_by_time ON request_replies (stored_ms);
