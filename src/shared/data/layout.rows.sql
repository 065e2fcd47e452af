-- Page setup starts empty: the engine's defaults apply until "纸张选择" stores one.
INSERT INTO Report (frmName, TopMargin, LeftMargin, BottomMargin, RightMargin, PaperSize, Orientation)
  VALUES ('rpt_jbxx', NULL, NULL, NULL, NULL, NULL, NULL);  -- every grid report
INSERT INTO Report (frmName, TopMargin, LeftMargin, BottomMargin, RightMargin, PaperSize, Orientation)
  VALUES ('rpt_spczd', NULL, NULL, NULL, NULL, NULL, NULL); -- printed assembly document
