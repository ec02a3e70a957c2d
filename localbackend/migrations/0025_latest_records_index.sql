-- an index of the world and national records in the activity history
--
-- The latest records feed lists the newest entries of types '4' and '5' of all players. Without
-- this index it walks the whole history backwards past every run and level entry until it has
-- found enough; with it the feed is one backward range of the records alone.
CREATE INDEX player_history_records ON player_history (entry_id) WHERE entry_type IN ('4', '5');
