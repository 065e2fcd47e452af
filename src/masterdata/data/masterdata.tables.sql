-- Master data: warehouses, employees, accounts, goods with prices and
-- categories, partners with categories, units, fee types, returnable articles.

CREATE TABLE ckglb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  ckbh TEXT COLLATE NOCASE UNIQUE,         -- "CK" + 4 digits proposed
  ckmc TEXT COLLATE NOCASE UNIQUE,
  pysz TEXT COLLATE NOCASE,
  bz TEXT,
  sfmr INTEGER NOT NULL DEFAULT 0          -- default warehouse of the retail issue; one row at most
);

CREATE TABLE ygxxb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  ygbh TEXT COLLATE NOCASE UNIQUE,         -- "YG" + 5 digits proposed
  ygmc TEXT COLLATE NOCASE UNIQUE,
  pysz TEXT COLLATE NOCASE,
  bz TEXT,
  sfmr INTEGER NOT NULL DEFAULT 0          -- default employee of the retail issue; one row at most
);

-- The row named "现金" is the cash account of settlements, fees and clearing.
CREATE TABLE yhzhb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  yhbh TEXT COLLATE NOCASE UNIQUE,
  yhmc TEXT COLLATE NOCASE UNIQUE,
  yhzh TEXT,                               -- bank account number
  yhye REAL NOT NULL DEFAULT 0,            -- balance, moved by every money posting
  bz TEXT
);

-- spbh is unique only through the editor's check: the import stores repeated
-- and empty codes.
CREATE TABLE spxxb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  lbkey TEXT COLLATE NOCASE,               -- spxxb_lb.nkey, a leaf category
  spmc TEXT COLLATE NOCASE,
  spbh TEXT COLLATE NOCASE,
  ggxh TEXT,
  pysz TEXT COLLATE NOCASE,
  spdw TEXT COLLATE NOCASE,                -- unit name copied from fz_dwb, not its id
  tm TEXT,                                 -- barcode
  sb TEXT,                                 -- brand
  bz TEXT,
  sxbj REAL NOT NULL DEFAULT 0,            -- stock alarms, 0 = none
  xxbj REAL NOT NULL DEFAULT 0,
  fjsx1 TEXT,
  fjsx2 TEXT,
  fjsx3 TEXT,
  fjsx4 TEXT,
  fljg_kh REAL DEFAULT 0,                  -- default rebate prices; pickers hand back only non-null ones
  fljg_gys REAL DEFAULT 0,
  tybz INTEGER NOT NULL DEFAULT 0,         -- 1 = disabled
  dqsl REAL NOT NULL DEFAULT 0,            -- total stock, postings only; may go negative
  pjjj REAL NOT NULL DEFAULT 0,            -- moving-average purchase price, postings only
  pjsj REAL NOT NULL DEFAULT 0             -- shown by the goods list, written by nobody
);
CREATE INDEX ix_spxxb_lbkey ON spxxb (lbkey);
CREATE INDEX ix_spxxb_spbh ON spxxb (spbh);
-- type-ahead on pinyin initials (a prefix LIKE)
CREATE INDEX ix_spxxb_pysz ON spxxb (pysz);

-- A goods may lack its price row; postings add it with one price and rely on
-- the defaults for the rest.
CREATE TABLE spxxb_jg (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  spid INTEGER NOT NULL DEFAULT 0 UNIQUE,
  yssj REAL DEFAULT 0,                     -- sale prices: preset, wholesale, member, latest
  pfsj REAL DEFAULT 0,
  hysj REAL DEFAULT 0,
  zjsj REAL DEFAULT 0,
  ysjj REAL DEFAULT 0,                     -- purchase prices: preset, wholesale, member, latest
  pfjj REAL DEFAULT 0,
  hyjj REAL DEFAULT 0,
  zjjj REAL DEFAULT 0
);

-- Category keys are "key" + 4 digits per level; ordering by nkey puts every
-- parent before its children.
CREATE TABLE spxxb_lb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  nkey TEXT COLLATE NOCASE UNIQUE,
  ntext TEXT COLLATE NOCASE UNIQUE,
  pysz TEXT COLLATE NOCASE UNIQUE,         -- goods-code prefix of the category
  nexpanded INTEGER NOT NULL DEFAULT 0
);

-- Suppliers (dwlx 1) and customers (dwlx 2). dwbh carries no unique index:
-- the supplier save and the imports accept repeated codes.
CREATE TABLE wldwb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  dwlx INTEGER NOT NULL DEFAULT 0,
  lbkey TEXT COLLATE NOCASE,               -- wldwb_lb.nkey of the same dwlx
  dwbh TEXT COLLATE NOCASE,
  dwmc TEXT COLLATE NOCASE,
  pysz TEXT COLLATE NOCASE,
  dwdz TEXT,                               -- address
  jhdz TEXT,                               -- delivery address
  yb TEXT,                                 -- postcode
  dh TEXT,
  cz TEXT,                                 -- fax
  wz TEXT,                                 -- web site
  email TEXT,
  lxr TEXT,                                -- contact and the contact's mobile
  lxrsj TEXT,
  sh TEXT,                                 -- tax number
  khyh TEXT,                               -- bank and bank account number
  yhzh TEXT,
  bz TEXT,
  fjsx1 TEXT,
  fjsx2 TEXT,
  tybz INTEGER NOT NULL DEFAULT 0,
  qkje REAL NOT NULL DEFAULT 0,            -- supplier: what we owe; customer: what it owes us
  flje REAL NOT NULL DEFAULT 0             -- rebate balance
);
CREATE INDEX ix_wldwb_dwlx_lbkey ON wldwb (dwlx, lbkey);
CREATE INDEX ix_wldwb_dwlx_dwbh ON wldwb (dwlx, dwbh);
CREATE INDEX ix_wldwb_pysz ON wldwb (pysz);
-- partners with an open balance (the overdue reminder)
CREATE INDEX ix_wldwb_open ON wldwb (dwlx) WHERE qkje <> 0;

-- Each kind numbers its own tree from key0001, so keys repeat across kinds.
CREATE TABLE wldwb_lb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  dwlx INTEGER NOT NULL DEFAULT 0,
  nkey TEXT COLLATE NOCASE,
  ntext TEXT COLLATE NOCASE,
  pysz TEXT COLLATE NOCASE,                -- partner-code prefix of the category
  nexpanded INTEGER NOT NULL DEFAULT 0,
  UNIQUE (dwlx, nkey),
  UNIQUE (dwlx, ntext),
  UNIQUE (dwlx, pysz)
);

-- Units and fee types are copied into goods and fee lines as text.
CREATE TABLE fz_dwb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  dwmc TEXT COLLATE NOCASE UNIQUE
);

CREATE TABLE fz_fyb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  fymc TEXT COLLATE NOCASE UNIQUE
);

-- Returnable articles keep one stock without warehouses.
CREATE TABLE hswpb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  wpbh TEXT COLLATE NOCASE UNIQUE,         -- "WP" + 4 digits proposed
  wpmc TEXT COLLATE NOCASE UNIQUE,
  pysz TEXT COLLATE NOCASE,
  hsjg_kh REAL NOT NULL DEFAULT 0,         -- recycling price towards customers
  hsjg_gys REAL NOT NULL DEFAULT 0,        -- recycling price towards suppliers
  bz TEXT,
  tybz INTEGER NOT NULL DEFAULT 0,
  kcsl REAL NOT NULL DEFAULT 0,            -- stock, may go negative
  pjdj REAL NOT NULL DEFAULT 0             -- average price
);
