-- Payment and receipt vouchers, other income and expense (also the fee
-- document of every business document), account transfers, IOUs, deposits
-- and rebate cash-outs.

-- Payments to suppliers. sys 1 = settlement made by a document's own save;
-- sys 0 = entered or clearing voucher, which locks the documents it names.
CREATE TABLE fkb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE UNIQUE,
  autodjh TEXT COLLATE NOCASE UNIQUE,
  ywrq TEXT,
  sjrq TEXT,
  dwid INTEGER NOT NULL DEFAULT 0,
  yhzhid INTEGER NOT NULL DEFAULT 0,
  jbrid INTEGER NOT NULL DEFAULT 0,
  zdr TEXT,
  fkje REAL NOT NULL DEFAULT 0,            -- signed from the supplier debt's side
  bz TEXT,
  sys INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_fkb_ywrq ON fkb (ywrq);
CREATE INDEX ix_fkb_dwid ON fkb (dwid);

-- Exactly one of cgbid and hsbid is set on a line.
CREATE TABLE fkb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  fkbid INTEGER NOT NULL DEFAULT 0,
  cgbid INTEGER NOT NULL DEFAULT 0,
  hsbid INTEGER NOT NULL DEFAULT 0,
  yfje REAL NOT NULL DEFAULT 0,            -- paid before this voucher
  wfje REAL NOT NULL DEFAULT 0,            -- open before this voucher
  hxje REAL NOT NULL DEFAULT 0             -- written off by this voucher
);
CREATE INDEX ix_fkb_mx_fkbid ON fkb_mx (fkbid);
CREATE INDEX ix_fkb_mx_cgbid ON fkb_mx (cgbid);
CREATE INDEX ix_fkb_mx_hsbid ON fkb_mx (hsbid);

-- Receipts from customers; the amount column is fkje here too.
CREATE TABLE skb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE UNIQUE,
  autodjh TEXT COLLATE NOCASE UNIQUE,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER NOT NULL DEFAULT 0,
  zdr TEXT,
  bz TEXT,
  dwid INTEGER NOT NULL DEFAULT 0,
  yhzhid INTEGER NOT NULL DEFAULT 0,       -- 0 = none
  fkje REAL NOT NULL DEFAULT 0,
  sys INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_skb_ywrq ON skb (ywrq);
CREATE INDEX ix_skb_dwid ON skb (dwid);

-- Exactly one of xsbid and hsbid is set on a line.
CREATE TABLE skb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  skbid INTEGER NOT NULL DEFAULT 0,
  xsbid INTEGER NOT NULL DEFAULT 0,
  hsbid INTEGER NOT NULL DEFAULT 0,
  yfje REAL NOT NULL DEFAULT 0,
  wfje REAL NOT NULL DEFAULT 0,
  hxje REAL NOT NULL DEFAULT 0
);
CREATE INDEX ix_skb_mx_skbid ON skb_mx (skbid);
CREATE INDEX ix_skb_mx_xsbid ON skb_mx (xsbid);
CREATE INDEX ix_skb_mx_hsbid ON skb_mx (hsbid);

-- Other income and expense. sys 1 = the fee document of the business
-- document whose autodjh is in dyautodjh.
CREATE TABLE qtszb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE UNIQUE,
  autodjh TEXT COLLATE NOCASE UNIQUE,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER NOT NULL DEFAULT 0,
  zdr TEXT,
  bz TEXT,
  yhzhid INTEGER NOT NULL DEFAULT 0,       -- fee documents: the cash account
  hjje REAL NOT NULL DEFAULT 0,            -- signed sum of the lines
  sys INTEGER NOT NULL DEFAULT 0,
  dydjh TEXT COLLATE NOCASE,               -- owning document's djh
  dyautodjh TEXT COLLATE NOCASE            -- owning document's autodjh
);
CREATE INDEX ix_qtszb_ywrq ON qtszb (ywrq);
CREATE INDEX ix_qtszb_dyautodjh ON qtszb (dyautodjh);

CREATE TABLE qtszb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,    -- lines read back in this order
  qtszbid INTEGER NOT NULL DEFAULT 0,
  fymc TEXT COLLATE NOCASE,                -- fee name as text
  szlx TEXT,                               -- "收入" or "支出"
  je REAL NOT NULL DEFAULT 0               -- signed: income positive, expense negative
);
CREATE INDEX ix_qtszb_mx_qtszbid ON qtszb_mx (qtszbid);

-- Deposits, withdrawals and transfers between accounts; 0 = no account.
CREATE TABLE cqkb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE UNIQUE,
  autodjh TEXT COLLATE NOCASE UNIQUE,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER NOT NULL DEFAULT 0,
  zdr TEXT,
  bz TEXT,
  zczhid INTEGER NOT NULL DEFAULT 0,       -- from-account, lowered by je
  zrzhid INTEGER NOT NULL DEFAULT 0,       -- to-account, raised by je
  je REAL NOT NULL DEFAULT 0
);
CREATE INDEX ix_cqkb_ywrq ON cqkb (ywrq);

-- IOUs: exactly one party is 0, the business itself.
CREATE TABLE qtb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE UNIQUE,
  autodjh TEXT COLLATE NOCASE UNIQUE,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER NOT NULL DEFAULT 0,
  zdr TEXT,
  bz TEXT,
  qkdwid INTEGER NOT NULL DEFAULT 0,       -- debtor
  skdwid INTEGER NOT NULL DEFAULT 0,       -- creditor
  qkje REAL NOT NULL DEFAULT 0,
  zfbz INTEGER NOT NULL DEFAULT 0          -- 1 = returned and void
);

-- Deposits survive the year-end carry-over.
CREATE TABLE djb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE UNIQUE,
  autodjh TEXT COLLATE NOCASE UNIQUE,
  dwid INTEGER NOT NULL DEFAULT 0,
  ywrq TEXT,
  sjrq TEXT,
  djje REAL NOT NULL DEFAULT 0,
  yhzhid INTEGER NOT NULL DEFAULT 0,
  jbrid INTEGER NOT NULL DEFAULT 0,
  zdr TEXT,
  bz TEXT,
  zfbz INTEGER NOT NULL DEFAULT 0          -- 1 = void; a save never writes it
);
CREATE INDEX ix_djb_dwid ON djb (dwid);

-- Payouts of a partner's rebate balance.
CREATE TABLE fltxb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE UNIQUE,
  autodjh TEXT COLLATE NOCASE UNIQUE,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER NOT NULL DEFAULT 0,
  zdr TEXT,
  bz TEXT,
  dwid INTEGER NOT NULL DEFAULT 0,
  txje REAL NOT NULL DEFAULT 0             -- lowers wldwb.flje
);
CREATE INDEX ix_fltxb_dwid ON fltxb (dwid);
