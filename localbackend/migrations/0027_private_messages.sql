-- private messages between two players, and each player's list of conversations

-- One row per message. thread_key names the pair of players whatever the direction (the lower
-- id, ":", the higher), so a thread is one index range; message_seq orders the messages of the
-- whole table and breaks ties of time.
CREATE TABLE private_messages (
  message_seq BIGINT PRIMARY KEY,
  message_id  TEXT NOT NULL UNIQUE,
  thread_key  TEXT NOT NULL,
  sender_id   TEXT NOT NULL REFERENCES players (player_id),
  receiver_id TEXT NOT NULL REFERENCES players (player_id),
  message     TEXT NOT NULL,
  when_ms     BIGINT NOT NULL,
  is_read     INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX private_messages_by_thread ON private_messages (thread_key, message_seq);
-- The messages a player has not read yet, which opening a thread marks read.
CREATE INDEX private_messages_unread ON private_messages (receiver_id, sender_id) WHERE is_read = 0;
-- What a player sent lately, for the chat's messages-per-minute limit.
CREATE INDEX private_messages_by_sender ON private_messages (sender_id, when_ms);

-- One row per player and partner, written with each message: the last message's time and order,
-- and whether the player has opened the thread since (1) or not (0).
CREATE TABLE private_conversations (
  player_id  TEXT NOT NULL REFERENCES players (player_id),
  partner_id TEXT NOT NULL REFERENCES players (player_id),
  last_ms    BIGINT NOT NULL,
  last_seq   BIGINT NOT NULL,
  is_open    INTEGER NOT NULL,
  PRIMARY KEY (player_id, partner_id)
);
CREATE INDEX private_conversations_by_last ON private_conversations (player_id, last_seq);
CREATE INDEX private_conversations_unopened ON private_conversations (player_id) WHERE is_open = 0;
