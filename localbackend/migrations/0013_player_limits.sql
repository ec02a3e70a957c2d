-- what the per-player limits count, and the account each mail of the outbox concerns

-- The chat messages a player sent in the last minute, and the teams a player made.
CREATE INDEX team_chat_by_sender ON team_chat (from_id, when_ms);
CREATE INDEX teams_by_owner ON teams (owner_id);
-- The device-move codes asked for an account and by an account in the last day.
CREATE INDEX recovery_codes_by_player ON recovery_codes (player_id, created_ms);
CREATE INDEX recovery_codes_by_requester ON recovery_codes (requested_by, created_ms);
-- The account a mail is sent for and the account that asked for it; the console lists a device
-- only the mails of its own account. Mails from before have neither and are listed to nobody.
ALTER TABLE outbox ADD COLUMN player_id TEXT REFERENCES players (player_id);
ALTER TABLE outbox ADD COLUMN requested_by TEXT REFERENCES players (player_id);
