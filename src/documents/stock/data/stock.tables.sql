-- Warehouse transfers, loss and surplus, borrowing and lending, assembly.

CREATE TABLE ckdbb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE UNIQUE,
  autodjh TEXT COLLATE NOCASE UNIQUE,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER NOT NULL DEFAULT 0,
  zdr TEXT,
  bz TEXT,
  fhckid INTEGER NOT NULL DEFAULT 0,       -- source warehouse
  shckid INTEGER NOT NULL DEFAULT 0,       -- destination warehouse
  fjfy REAL NOT NULL DEFAULT 0
);
CREATE INDEX ix_ckdbb_ywrq ON ckdbb (ywrq);
CREATE INDEX ix_ckdbb_fhckid ON ckdbb (fhckid);
CREATE INDEX ix_ckdbb_shckid ON ckdbb (shckid);

-- A transfer line has no price.
CREATE TABLE ckdbb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  ckdbbid INTEGER NOT NULL DEFAULT 0,
  spid INTEGER NOT NULL DEFAULT 0,
  sl REAL NOT NULL DEFAULT 0,
  bz TEXT
);
CREATE INDEX ix_ckdbb_mx_ckdbbid ON ckdbb_mx (ckdbbid);
CREATE INDEX ix_ckdbb_mx_spid ON ckdbb_mx (spid);

-- Loss (djlx 0) and surplus (1) of goods, or of returnable articles when
-- ckid is 0; both share one daily number sequence.
CREATE TABLE bsbyb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE UNIQUE,
  autodjh TEXT COLLATE NOCASE UNIQUE,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER NOT NULL DEFAULT 0,
  zdr TEXT,
  bz TEXT,
  ckid INTEGER NOT NULL DEFAULT 0,
  djlx INTEGER NOT NULL DEFAULT 0,
  fjfy REAL NOT NULL DEFAULT 0
);
CREATE INDEX ix_bsbyb_ywrq ON bsbyb (ywrq);
CREATE INDEX ix_bsbyb_ckid ON bsbyb (ckid);

-- Quantities carry no sign; the header's djlx gives the direction.
CREATE TABLE bsbyb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  bsbybid INTEGER NOT NULL DEFAULT 0,
  spid INTEGER NOT NULL DEFAULT 0,
  sl REAL NOT NULL DEFAULT 0,
  bz TEXT
);
CREATE INDEX ix_bsbyb_mx_bsbybid ON bsbyb_mx (bsbybid);
CREATE INDEX ix_bsbyb_mx_spid ON bsbyb_mx (spid);

CREATE TABLE bsbyb_wpmx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  bsbybid INTEGER NOT NULL DEFAULT 0,
  wpid INTEGER NOT NULL DEFAULT 0,
  sl REAL NOT NULL DEFAULT 0,
  bz TEXT
);
CREATE INDEX ix_bsbyb_wpmx_bsbybid ON bsbyb_wpmx (bsbybid);
CREATE INDEX ix_bsbyb_wpmx_wpid ON bsbyb_wpmx (wpid);

-- Borrowing and lending: djlx 1 借入, 2 借出, 3 借入还出, 4 借出还入.
CREATE TABLE jrjcb (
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
  djlx INTEGER NOT NULL DEFAULT 0,
  hjje REAL NOT NULL DEFAULT 0,
  fjfy REAL NOT NULL DEFAULT 0,
  jexs INTEGER                             -- amount decimals its lines were rounded at; NULL: not known
);
CREATE INDEX ix_jrjcb_ywrq ON jrjcb (ywrq);
CREATE INDEX ix_jrjcb_dwid ON jrjcb (dwid);
CREATE INDEX ix_jrjcb_ckid ON jrjcb (ckid);

CREATE TABLE jrjcb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  jrjcbid INTEGER NOT NULL DEFAULT 0,
  spid INTEGER NOT NULL DEFAULT 0,
  sl REAL NOT NULL DEFAULT 0,
  dj REAL NOT NULL DEFAULT 0,
  bz TEXT
);
CREATE INDEX ix_jrjcb_mx_jrjcbid ON jrjcb_mx (jrjcbid);
CREATE INDEX ix_jrjcb_mx_spid ON jrjcb_mx (spid);

-- Assembly and disassembly in one warehouse: goods consumed (czqb_mx) and
-- goods produced (czhb_mx).
CREATE TABLE czb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  djh TEXT COLLATE NOCASE UNIQUE,
  autodjh TEXT COLLATE NOCASE UNIQUE,
  ywrq TEXT,
  sjrq TEXT,
  jbrid INTEGER NOT NULL DEFAULT 0,
  zdr TEXT,
  bz TEXT,
  ckid INTEGER NOT NULL DEFAULT 0,
  czqhjje REAL NOT NULL DEFAULT 0,         -- total of the consumed lines
  czhhjje REAL NOT NULL DEFAULT 0,         -- total of the produced lines
  fjfy REAL NOT NULL DEFAULT 0,
  jexs INTEGER,                            -- amount decimals its consumed lines were rounded at; NULL: not known
  czhjexs INTEGER                          -- the same of its produced lines
);
CREATE INDEX ix_czb_ywrq ON czb (ywrq);
CREATE INDEX ix_czb_ckid ON czb (ckid);

CREATE TABLE czqb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  czbid INTEGER NOT NULL DEFAULT 0,
  spid INTEGER NOT NULL DEFAULT 0,
  sl REAL NOT NULL DEFAULT 0,
  dj REAL NOT NULL DEFAULT 0,
  bz TEXT
);
CREATE INDEX ix_czqb_mx_czbid ON czqb_mx (czbid);
CREATE INDEX ix_czqb_mx_spid ON czqb_mx (spid);

CREATE TABLE czhb_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  czbid INTEGER NOT NULL DEFAULT 0,
  spid INTEGER NOT NULL DEFAULT 0,
  sl REAL NOT NULL DEFAULT 0,
  dj REAL NOT NULL DEFAULT 0,              -- unit cost entering stock and the moving average
  bz TEXT
);
CREATE INDEX ix_czhb_mx_czbid ON czhb_mx (czbid);
CREATE INDEX ix_czhb_mx_spid ON czhb_mx (spid);
