-- User-editable grid and print layouts. Rows ship with the windows that own
-- them; nothing inserts or deletes them at run time.

-- One row per window, grid and column key. Columns ending in _Sys hold the
-- shipped layout that "恢复默认" restores.
CREATE TABLE GridSet (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  FormName TEXT COLLATE NOCASE NOT NULL,
  GridName TEXT COLLATE NOCASE NOT NULL,   -- "VSFlexGrid1" and "Vsflexgrid1" must match
  Cols INTEGER NOT NULL DEFAULT 0,         -- grid column index; 0 is the row-number column "hh"
  ColName TEXT,                            -- caption
  ColsSign TEXT COLLATE NOCASE,            -- column key
  FieldName TEXT,                          -- expression in the window's base query, for searches
  ColWidth INTEGER NOT NULL DEFAULT 0,     -- twips; equal to Width_Sys: shipped, scaled to the font
  Alignment INTEGER NOT NULL DEFAULT 0,    -- 0 centre, 1 left, 2 right
  Visible INTEGER NOT NULL DEFAULT 0,      -- offered at all; an unset value hides the column
  Vis INTEGER NOT NULL DEFAULT 1,          -- user's switch; an unset value shows the column
  PrintSign INTEGER NOT NULL DEFAULT 0,
  PrintWidth REAL NOT NULL DEFAULT 0,
  cols_sys INTEGER NOT NULL DEFAULT 0,
  ColName_Sys TEXT,
  Width_Sys INTEGER NOT NULL DEFAULT 0,
  Alignment_Sys INTEGER NOT NULL DEFAULT 0,
  Vis_Sys INTEGER NOT NULL DEFAULT 1,
  PrintWidth_Sys REAL NOT NULL DEFAULT 0,
  PrintSign_Sys INTEGER NOT NULL DEFAULT 0,
  -- No uniqueness on Cols: the settings dialog renumbers columns row by row.
  UNIQUE (FormName, GridName, ColsSign)
);

-- Nineteen print elements per printing window. The report refuses a row with
-- an empty column, so none may be Null.
CREATE TABLE reportset (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  frmName TEXT COLLATE NOCASE NOT NULL,
  obj TEXT COLLATE NOCASE NOT NULL,        -- element key; the prints mix "Prtline" and "prtline"
  obj_Name TEXT NOT NULL DEFAULT '',       -- element text, rewritten by every print
  visble INTEGER NOT NULL DEFAULT 0,       -- spelled as the layouts have always spelled it
  "Left" INTEGER NOT NULL DEFAULT 0,       -- positions and sizes in twips
  top INTEGER NOT NULL DEFAULT 0,
  Height INTEGER NOT NULL DEFAULT 0,
  Width INTEGER NOT NULL DEFAULT 0,
  Font_Size INTEGER NOT NULL DEFAULT 0,    -- points
  Font_Name TEXT NOT NULL DEFAULT '',
  Font_Bold INTEGER NOT NULL DEFAULT 0,
  Font_WordWrap INTEGER NOT NULL DEFAULT 0,
  VerticalAlignment INTEGER NOT NULL DEFAULT 0,
  Alignment INTEGER NOT NULL DEFAULT 0,    -- 0 left, 1 right, 2 centre
  x1 INTEGER NOT NULL DEFAULT 0,           -- lines: inset of both ends
  x2 INTEGER NOT NULL DEFAULT 0,           -- x2, y1, y2: kept with the row, never drawn
  y1 INTEGER NOT NULL DEFAULT 0,
  y2 INTEGER NOT NULL DEFAULT 0,
  Lineweight INTEGER NOT NULL DEFAULT 0,
  LineStyle INTEGER NOT NULL DEFAULT 0,
  UNIQUE (frmName, obj)
);

-- Page setup per report designer. Null keeps the engine's own value, so
-- these columns have no default.
CREATE TABLE Report (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  frmName TEXT COLLATE NOCASE NOT NULL UNIQUE,
  TopMargin REAL,                          -- margins in twips
  LeftMargin REAL,
  BottomMargin REAL,
  RightMargin REAL,
  PaperSize INTEGER,                       -- printer driver code, 9 = A4
  Orientation INTEGER                      -- 1 portrait, 2 landscape
);
