-- the shop
-- Held for the shop work, which brings this step.
SELECT 1;
