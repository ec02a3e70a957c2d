-- account roles and rooms only a role may enter

ALTER TABLE players ADD COLUMN role TEXT NOT NULL DEFAULT '';
ALTER TABLE teams ADD COLUMN required_role TEXT NOT NULL DEFAULT '';
