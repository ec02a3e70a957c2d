-- rank counts of the leaderboards

-- Counts of each board's entries by prefix of their key (the sort key's ordered bits, then the
-- entry id, as 32 hexadecimal digits), so a rank is found in logarithmic time. A node is named
-- by its depth, its parent's prefix (two 64-bit halves) and its own digit; split nodes have
-- nodes for their next digit.
CREATE TABLE leaderboard_rank_nodes (
  short_code TEXT NOT NULL,
  depth      INTEGER NOT NULL,
  parent_s   INTEGER NOT NULL,
  parent_e   INTEGER NOT NULL,
  digit      INTEGER NOT NULL,
  entries    INTEGER NOT NULL,
  split      INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (short_code, depth, parent_s, parent_e, digit)
) WITHOUT ROWID;

-- Boards whose counts are to be made from their entries when the backend opens: every board
-- that already has entries when this step runs.
CREATE TABLE leaderboard_rank_rebuilds (short_code TEXT PRIMARY KEY);
INSERT INTO leaderboard_rank_rebuilds (short_code) SELECT DISTINCT short_code FROM leaderboard_entries;
