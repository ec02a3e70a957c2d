-- the mail document whole: its code column (the sender and season came with the event entries),
-- and the equipment pieces a mail holds

-- Rows stored before keep their values: a mail without a code.
ALTER TABLE mails ADD COLUMN code_temp TEXT NOT NULL DEFAULT '';

-- The pieces an equipment mail delivers, in the order they were recorded.
CREATE TABLE mail_pieces (
  mail_id  TEXT NOT NULL REFERENCES mails (mail_id),
  piece    INTEGER NOT NULL,
  id_equip INTEGER NOT NULL,
  level    INTEGER NOT NULL,
  time_ms  BIGINT NOT NULL,
  PRIMARY KEY (mail_id, piece)
);
