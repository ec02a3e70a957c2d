-- the equipment each player owns, worn and stored

-- One row per piece: its catalogue id, level and days left; "slot" 1 to 5 for a piece worn
-- there, 0 for one in storage. The id is the piece's own, the one the game names it by.
CREATE TABLE player_equipment (
  equip_oid  TEXT NOT NULL PRIMARY KEY,
  player_id  TEXT NOT NULL REFERENCES players (player_id),
  id_equip   INTEGER NOT NULL,
  level      INTEGER NOT NULL,
  days_left  INTEGER NOT NULL,
  slot       INTEGER NOT NULL,
  added_ms   BIGINT NOT NULL
);
CREATE INDEX player_equipment_by_player ON player_equipment (player_id, slot);
