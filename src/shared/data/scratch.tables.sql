-- Scratch tables of the entry windows; empty at rest.

-- Fee lines of the one document whose fees sheet is open.
CREATE TABLE Temp_fjfy (
  id INTEGER PRIMARY KEY AUTOINCREMENT,    -- keeps the sheet's line order; never shown
  djh TEXT COLLATE NOCASE,                 -- the fee document's number
  autodjh TEXT COLLATE NOCASE,             -- the fee document's generated number
  dyautodjh TEXT COLLATE NOCASE,           -- generated number of the owning document
  fymc TEXT COLLATE NOCASE,
  szlx TEXT,                               -- "收入" or "支出"
  je REAL NOT NULL DEFAULT 0               -- signed: income positive, expense negative
);
CREATE INDEX ix_Temp_fjfy_dyautodjh ON Temp_fjfy (dyautodjh);

-- Goods lines parked while a grid is laid out anew. A blank cell is parked as
-- Null and must come back blank, so the number columns have no default.
CREATE TABLE temp_mx (
  id INTEGER PRIMARY KEY AUTOINCREMENT,    -- parking order
  spid INTEGER,
  spbh TEXT COLLATE NOCASE,
  spmc TEXT COLLATE NOCASE,
  ggxh TEXT,
  dw TEXT,                                 -- grid key spdw
  sl REAL,
  dj REAL,
  je REAL,
  bz TEXT,
  yrdjh TEXT COLLATE NOCASE,               -- number of the customer order of the line
  yrdhbid INTEGER                          -- dhb.id of that order
);
