-- The account database: operators and accounting periods.
CREATE TABLE czyb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  "user" TEXT COLLATE NOCASE NOT NULL UNIQUE, -- login name; "system" is the administrator
  password TEXT,                              -- salted hash of the scrambled name and password
  xm TEXT COLLATE NOCASE,                     -- full name, the maker of new documents
  bz TEXT,
  qx TEXT                                     -- 48 permission positions, "0" or "1"
);

CREATE TABLE CountInfo (
  id INTEGER PRIMARY KEY AUTOINCREMENT,       -- table order: the last row is the newest period
  "year" INTEGER NOT NULL DEFAULT 0,
  BeginDate TEXT,
  EndDate TEXT DEFAULT '2199-01-01',          -- stays so while the period is open
  bz INTEGER NOT NULL DEFAULT 0,              -- 1 = closed
  BakDataName TEXT COLLATE NOCASE DEFAULT ''  -- the closed year's copy, "bak" + year + ".mdb"
);
