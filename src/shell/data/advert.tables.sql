-- The advertisement database: banner slots with their link and picture.
-- The downloaded file replaces it; readers take the first row of a slot.
CREATE TABLE jsb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  ggbh TEXT COLLATE NOCASE,                -- slot key: "tp", "dhjm_zxj", "cg", "xs", ...
  lj TEXT,                                 -- opened only when it is an http(s) link
  pic BLOB                                 -- the image file's own bytes
);
CREATE INDEX ix_jsb_ggbh ON jsb (ggbh);
