-- Network database (QARNON06.MDB): the record locks of the running copies.
-- Taking a lock is an insert; the unique pair refuses a lock already held.
CREATE TABLE IF NOT EXISTS BLOQUEOS (
  OBJETO  TEXT NOT NULL,
  VALOR   TEXT NOT NULL COLLATE NOCASE,
  USUARIO TEXT NOT NULL,
  PRIMARY KEY (OBJETO, VALOR)
);
