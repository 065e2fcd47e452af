-- Purchase documents, stock per warehouse, recycling documents and rebates.
-- Lines carry no amount (sl × dj) and no column that their header's report
-- joins name unqualified.

-- Purchase receipts (djlx 0), returns (1) and opening payables (2).
CREATE TABLE cgb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE UNIQUE,          -- shown, editable number
  autodjh TEXT COLLATE NOCASE UNIQUE,      -- generated number, never edited; links the fee document
  ywrq TEXT,
  sjrq TEXT,                               -- time of the last save
  dwid INTEGER NOT NULL DEFAULT 0,         -- supplier
  ckid INTEGER NOT NULL DEFAULT 0,         -- 0 on opening payables
  jbrid INTEGER NOT NULL DEFAULT 0,
  zdr TEXT,
  yhzhid INTEGER NOT NULL DEFAULT 0,
  hjje REAL NOT NULL DEFAULT 0,            -- total of the lines
  yhhje REAL NOT NULL DEFAULT 0,           -- after discount
  sfje REAL NOT NULL DEFAULT 0,            -- settled: paid at once plus later write-offs
  flfk REAL NOT NULL DEFAULT 0,            -- paid out of the supplier's rebate balance
  qkje REAL NOT NULL DEFAULT 0,            -- still owed
  fjfy REAL NOT NULL DEFAULT 0,            -- cash fees, positive when paid out
  bz TEXT,
  djlx INTEGER NOT NULL DEFAULT 0,
  jexs INTEGER                             -- amount decimals its lines were rounded at; NULL: not known
);
CREATE INDEX ix_cgb_djlx_ywrq ON cgb (djlx, ywrq);
CREATE INDEX ix_cgb_dwid ON cgb (dwid);
CREATE INDEX ix_cgb_ckid ON cgb (ckid);

CREATE TABLE cgb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,    -- rebates record the lines they cover by it
  cgbid INTEGER NOT NULL DEFAULT 0,
  spid INTEGER NOT NULL DEFAULT 0,
  sl REAL NOT NULL DEFAULT 0,
  dj REAL NOT NULL DEFAULT 0,
  bz TEXT,
  yfl INTEGER NOT NULL DEFAULT 0           -- 1 = covered by a purchase rebate; inserts leave it 0
);
CREATE INDEX ix_cgb_mx_cgbid ON cgb_mx (cgbid);
CREATE INDEX ix_cgb_mx_spid ON cgb_mx (spid);

-- Made by the first movement of a goods in a warehouse; kcsl may go negative.
CREATE TABLE ckglb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  ckid INTEGER NOT NULL DEFAULT 0,
  spid INTEGER NOT NULL DEFAULT 0,
  kcsl REAL NOT NULL DEFAULT 0,
  UNIQUE (ckid, spid)
);
CREATE INDEX ix_ckglb_mx_spid ON ckglb_mx (spid);

-- Recycling of returnable articles: to suppliers (djlx 0), from customers (1).
CREATE TABLE hsb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE UNIQUE,
  autodjh TEXT COLLATE NOCASE UNIQUE,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER NOT NULL DEFAULT 0,
  zdr TEXT,
  bz TEXT,
  dwid INTEGER NOT NULL DEFAULT 0,
  yhzhid INTEGER NOT NULL DEFAULT 0,
  hjje REAL NOT NULL DEFAULT 0,
  yhhje REAL NOT NULL DEFAULT 0,
  sfje REAL NOT NULL DEFAULT 0,
  qkje REAL NOT NULL DEFAULT 0,
  fjfy REAL NOT NULL DEFAULT 0,
  djlx INTEGER NOT NULL DEFAULT 0,
  sys INTEGER NOT NULL DEFAULT 0,          -- 1 = made by confirming a sales delivery
  dyshbid INTEGER NOT NULL DEFAULT 0,      -- that delivery (xsshckb.id)
  jexs INTEGER                             -- amount decimals its lines were rounded at; NULL: not known
);
CREATE INDEX ix_hsb_djlx_ywrq ON hsb (djlx, ywrq);
CREATE INDEX ix_hsb_dwid ON hsb (dwid);
CREATE INDEX ix_hsb_dyshbid ON hsb (dyshbid);
-- open debts by partner (the overdue reminder)
CREATE INDEX ix_hsb_open ON hsb (dwid) WHERE qkje <> 0;

CREATE TABLE hsb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  hsbid INTEGER NOT NULL DEFAULT 0,
  wpid INTEGER NOT NULL DEFAULT 0,
  sl REAL NOT NULL DEFAULT 0,
  dj REAL NOT NULL DEFAULT 0,
  bz TEXT
);
CREATE INDEX ix_hsb_mx_hsbid ON hsb_mx (hsbid);
CREATE INDEX ix_hsb_mx_wpid ON hsb_mx (wpid);

-- Purchase (djlx 0) and sales (1) rebates share one table and one daily sequence.
CREATE TABLE flb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE UNIQUE,
  autodjh TEXT COLLATE NOCASE UNIQUE,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER NOT NULL DEFAULT 0,
  zdr TEXT,
  bz TEXT,
  dwid INTEGER NOT NULL DEFAULT 0,
  hjje REAL NOT NULL DEFAULT 0,            -- rebate due, sum of flsl × fldj
  flje REAL NOT NULL DEFAULT 0,            -- rebate granted, added to wldwb.flje
  fjfy REAL NOT NULL DEFAULT 0,
  djlx INTEGER NOT NULL DEFAULT 0,
  jexs INTEGER                             -- amount decimals its lines were rounded at; NULL: not known
);
CREATE INDEX ix_flb_djlx_ywrq ON flb (djlx, ywrq);
CREATE INDEX ix_flb_dwid ON flb (dwid);

CREATE TABLE flb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  flbid INTEGER NOT NULL DEFAULT 0,
  spid INTEGER NOT NULL DEFAULT 0,
  flqsrq TEXT,                             -- rebate period, both ends included
  fljzrq TEXT,
  flsl REAL NOT NULL DEFAULT 0,
  fldj REAL NOT NULL DEFAULT 0,            -- rebate per unit
  bz TEXT
);
CREATE INDEX ix_flb_mx_flbid ON flb_mx (flbid);
CREATE INDEX ix_flb_mx_spid ON flb_mx (spid);

-- Lines covered by a rebate: cgb_mx.id for djlx 0, xsb_mx.id for djlx 1.
CREATE TABLE flb_cgxs (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  flbid INTEGER NOT NULL DEFAULT 0,
  cgxsmxid INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_flb_cgxs_flbid ON flb_cgxs (flbid);
CREATE INDEX ix_flb_cgxs_cgxsmxid ON flb_cgxs (cgxsmxid);
