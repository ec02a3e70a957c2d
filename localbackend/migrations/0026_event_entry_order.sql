-- the order of entry of the regular events' entries
--
-- Each new entry takes the next number of entry_seq, read as the greatest one stored; without an
-- index that read scans every entry of every season.
CREATE INDEX event_entries_seq ON event_entries (entry_seq);
