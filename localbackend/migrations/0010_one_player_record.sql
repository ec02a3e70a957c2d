-- one player record: the player documents join the saved state

-- The player's values live in the saved state's player-values document alone. A document kept
-- apart before is moved over for a player who has no saved state yet; where both exist, the
-- saved state is the one the game has been loading and stays.
INSERT INTO player_state (player_id, timers, player_values, items, completions, saved_ms)
  SELECT player_id, '{}', document, '{}', '{}', updated_ms FROM player_documents WHERE true
  ON CONFLICT (player_id) DO NOTHING;
DROP TABLE player_documents;
