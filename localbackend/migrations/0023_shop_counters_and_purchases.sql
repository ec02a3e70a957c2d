-- the shop's purchase counters and the log of every shop purchase

-- Purchases of a product since the last day end, per player; the day end empties the table.
CREATE TABLE shop_counters (
  player_id TEXT NOT NULL REFERENCES players (player_id),
  product   TEXT NOT NULL,
  bought    INTEGER NOT NULL,
  PRIMARY KEY (player_id, product)
);

-- One row per purchase the game reported: the product and its receipt text.
CREATE TABLE shop_purchases (
  purchase_id TEXT NOT NULL PRIMARY KEY,
  player_id   TEXT NOT NULL REFERENCES players (player_id),
  product     TEXT NOT NULL,
  receipt     TEXT NOT NULL,
  bought_ms   BIGINT NOT NULL
);
CREATE INDEX shop_purchases_by_player ON shop_purchases (player_id, bought_ms);
