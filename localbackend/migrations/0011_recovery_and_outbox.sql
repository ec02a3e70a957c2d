-- recovery addresses, device-move codes, the outbox and retired accounts

-- The address a player registered to move the account to another device; one account per
-- address, compared lower-cased.
CREATE TABLE recovery_addresses (
  player_id   TEXT PRIMARY KEY REFERENCES players (player_id),
  address     TEXT NOT NULL,
  address_key TEXT NOT NULL UNIQUE,
  set_ms      INTEGER NOT NULL
);
-- The codes mailed to move an account: only a salted hash of each is kept. A code serves once,
-- until it expires or has been guessed wrong too often.
CREATE TABLE recovery_codes (
  code_id      INTEGER PRIMARY KEY AUTOINCREMENT,
  address_key  TEXT NOT NULL,
  player_id    TEXT NOT NULL REFERENCES players (player_id),
  requested_by TEXT NOT NULL REFERENCES players (player_id),
  code_salt    TEXT NOT NULL,
  code_hash    TEXT NOT NULL,
  code_rounds  INTEGER NOT NULL,
  created_ms   INTEGER NOT NULL,
  expires_ms   INTEGER NOT NULL,
  failed_tries INTEGER NOT NULL DEFAULT 0,
  used         INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX recovery_codes_by_address ON recovery_codes (address_key, created_ms);
-- The mails the backend sends. Nothing leaves the machine: they wait here for the console.
CREATE TABLE outbox (
  message_id INTEGER PRIMARY KEY AUTOINCREMENT,
  address    TEXT NOT NULL,
  subject    TEXT NOT NULL,
  body       TEXT NOT NULL,
  sent_ms    INTEGER NOT NULL
);
-- The placeholder account of a device that took over another account by a device move.
CREATE TABLE retired_accounts (
  player_id   TEXT PRIMARY KEY REFERENCES players (player_id),
  replaced_by TEXT NOT NULL REFERENCES players (player_id),
  retired_ms  INTEGER NOT NULL
);
