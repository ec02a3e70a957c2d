-- the league and the special events
-- Held for the league work, which brings this step; the steps after it follow it.
SELECT 1;
