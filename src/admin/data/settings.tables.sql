-- The one settings row of a data database (decimals, company footer,
-- reminder, go-live). Readers take the first row.
CREATE TABLE xtglb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  qybz INTEGER NOT NULL DEFAULT 0,         -- 1 after go-live
  jews INTEGER NOT NULL DEFAULT 0,         -- decimals of amounts and prices
  xsws INTEGER NOT NULL DEFAULT 0,         -- decimals of quantities
  tx INTEGER NOT NULL DEFAULT 0,           -- 1 = overdue reminder at start-up
  txts INTEGER NOT NULL DEFAULT 0,         -- reminder threshold, days
  syrq TEXT,                               -- date of the last advertisement download
  dwmc TEXT,                               -- company name, address, contact, telephone
  dwdz TEXT,
  lxr TEXT,
  lxrdh TEXT,
  bz TEXT,                                 -- extra footer line
  sfdy INTEGER NOT NULL DEFAULT 0          -- 1 = print the company lines in report footers
);
