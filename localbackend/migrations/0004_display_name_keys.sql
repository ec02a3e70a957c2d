-- display names compared without case, and the name a player had before

ALTER TABLE players ADD COLUMN display_name_key TEXT NOT NULL DEFAULT '';
ALTER TABLE players ADD COLUMN previous_display_name TEXT NOT NULL DEFAULT '';
UPDATE players SET display_name_key = LOWER(TRIM(display_name));
CREATE INDEX players_by_display_name ON players (display_name_key);
