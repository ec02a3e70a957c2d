-- the league and the special events
-- Held for the league work, which brings this step; the club steps follow it.
SELECT 1;
