-- Opening balances entered before go-live and rebuilt by the year-end
-- carry-over. Every row is already posted to the balances it names.

CREATE TABLE qckcb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,    -- a modified row is stored anew with a new id
  ckid INTEGER NOT NULL DEFAULT 0,
  spid INTEGER NOT NULL DEFAULT 0,
  qcsl REAL NOT NULL DEFAULT 0,
  qcdj REAL NOT NULL DEFAULT 0,
  UNIQUE (ckid, spid)
);
CREATE INDEX ix_qckcb_spid ON qckcb (spid);

CREATE TABLE qckcb_wp (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  wpid INTEGER NOT NULL DEFAULT 0 UNIQUE,
  qcsl REAL NOT NULL DEFAULT 0,
  qcdj REAL NOT NULL DEFAULT 0
);

-- One opening debt per partner, with the opening document it generated.
CREATE TABLE qckb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  dwid INTEGER NOT NULL DEFAULT 0 UNIQUE,
  kxje REAL NOT NULL DEFAULT 0,
  djlx INTEGER NOT NULL DEFAULT 0,         -- 0 payable of a supplier, 1 receivable of a customer
  dydjid INTEGER NOT NULL DEFAULT 0,       -- cgb.id for 0, xsb.id for 1
  bz TEXT
);
