-- Sales documents, deliveries and customer orders.

-- Sales issues (djlx 0, retail ones with sfls 1), returns (1) and opening
-- receivables (3).
CREATE TABLE xsb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE UNIQUE,
  autodjh TEXT COLLATE NOCASE UNIQUE,      -- an issue made by a delivery carries the delivery's
  dwid INTEGER NOT NULL DEFAULT 0,         -- customer
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER NOT NULL DEFAULT 0,
  zdr TEXT,
  yhzhid INTEGER NOT NULL DEFAULT 0,
  ckid INTEGER NOT NULL DEFAULT 0,
  hjje REAL NOT NULL DEFAULT 0,
  yhhje REAL NOT NULL DEFAULT 0,
  sfje REAL NOT NULL DEFAULT 0,            -- received at once plus later write-offs
  flfk REAL NOT NULL DEFAULT 0,            -- paid out of the customer's rebate balance
  qkje REAL NOT NULL DEFAULT 0,
  fjfy REAL NOT NULL DEFAULT 0,
  bz TEXT,
  djlx INTEGER NOT NULL DEFAULT 0,
  sys INTEGER NOT NULL DEFAULT 0,          -- 1 = made by confirming a sales delivery
  sfls INTEGER NOT NULL DEFAULT 0,         -- 1 = retail issue to the walk-in customer
  dyshbid INTEGER NOT NULL DEFAULT 0,      -- that delivery (xsshckb.id)
  jexs INTEGER                             -- amount decimals its lines were rounded at; NULL: not known
);
CREATE INDEX ix_xsb_djlx_ywrq ON xsb (djlx, ywrq);
CREATE INDEX ix_xsb_dwid ON xsb (dwid);
CREATE INDEX ix_xsb_ckid ON xsb (ckid);
CREATE INDEX ix_xsb_dyshbid ON xsb (dyshbid);
-- open debts by customer (the overdue reminder)
CREATE INDEX ix_xsb_open ON xsb (dwid) WHERE qkje <> 0;

CREATE TABLE xsb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,    -- sales rebates record the lines they cover by it
  xsbid INTEGER NOT NULL DEFAULT 0,
  spid INTEGER NOT NULL DEFAULT 0,
  sl REAL NOT NULL DEFAULT 0,
  dj REAL NOT NULL DEFAULT 0,
  bz TEXT,
  yfl INTEGER NOT NULL DEFAULT 0,          -- 1 = covered by a sales rebate
  yrdjh TEXT COLLATE NOCASE,               -- customer order of the line; no window fills these
  yrdhbid INTEGER DEFAULT 0                -- dhb.id; Null and 0 both mean none
);
CREATE INDEX ix_xsb_mx_xsbid ON xsb_mx (xsbid);
CREATE INDEX ix_xsb_mx_spid ON xsb_mx (spid);

-- Sales deliveries: delivered first, confirmed later into issue, return,
-- recycling, receipt and fee documents. Confirmed = an xsb row names it in dyshbid.
CREATE TABLE xsshckb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE UNIQUE,
  autodjh TEXT COLLATE NOCASE UNIQUE,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER NOT NULL DEFAULT 0,
  zdr TEXT,
  bz TEXT,
  dwid INTEGER NOT NULL DEFAULT 0,
  ckid INTEGER NOT NULL DEFAULT 0,
  yhzhid INTEGER NOT NULL DEFAULT 0,
  fhje REAL NOT NULL DEFAULT 0,            -- delivered amount, sum of fhsl × dj
  shje REAL NOT NULL DEFAULT 0,            -- kept amount, sum of shsl × dj
  zje REAL NOT NULL DEFAULT 0,             -- yhhje less returned goods and articles
  yhhje REAL NOT NULL DEFAULT 0,
  sfje REAL NOT NULL DEFAULT 0,
  qkje REAL NOT NULL DEFAULT 0,            -- zje − sfje
  fjfy REAL NOT NULL DEFAULT 0
);
CREATE INDEX ix_xsshckb_ywrq ON xsshckb (ywrq);
CREATE INDEX ix_xsshckb_dwid ON xsshckb (dwid);
CREATE INDEX ix_xsshckb_ckid ON xsshckb (ckid);

CREATE TABLE xsshckb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  xsshckbid INTEGER NOT NULL DEFAULT 0,
  spid INTEGER NOT NULL DEFAULT 0,
  fhsl REAL NOT NULL DEFAULT 0,            -- delivered
  shsl REAL NOT NULL DEFAULT 0,            -- kept by the customer; 0 until confirmed
  dj REAL NOT NULL DEFAULT 0,
  bz TEXT
);
CREATE INDEX ix_xsshckb_mx_xsshckbid ON xsshckb_mx (xsshckbid);
CREATE INDEX ix_xsshckb_mx_spid ON xsshckb_mx (spid);

-- Customer orders: no window creates them; the retail and sales-return
-- deletes adjust existing rows and the goods delete looks into them.
CREATE TABLE dhb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  wcbz INTEGER NOT NULL DEFAULT 0          -- 1 = completed
);

CREATE TABLE dhb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  dhbid INTEGER NOT NULL DEFAULT 0,
  spid INTEGER NOT NULL DEFAULT 0,
  sl REAL NOT NULL DEFAULT 0,
  dj REAL NOT NULL DEFAULT 0,
  shsl REAL NOT NULL DEFAULT 0,            -- delivered against the line
  bz TEXT
);
CREATE INDEX ix_dhb_mx_dhbid ON dhb_mx (dhbid);
CREATE INDEX ix_dhb_mx_spid ON dhb_mx (spid);
