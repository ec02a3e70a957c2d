-- the club office and the club events
-- Held for the club work, which brings this step.
SELECT 1;
