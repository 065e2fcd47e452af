-- Column layout of the additional-fees sheet: line number, fee name, type and
-- signed amount; the id column stays hidden (the scratch table has none).
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_fjfy', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_fjfy', 'VSFlexGrid1', 1, 'ID', 'id', NULL, 0, 0, 0, 1, 0, 0, 1, 'ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_fjfy', 'VSFlexGrid1', 2, '费用名称', 'fymc', NULL, 2400, 1, 1, 1, 1, 2400, 2, '费用名称', 2400, 1, 1, 2400, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_fjfy', 'VSFlexGrid1', 3, '类型', 'szlx', NULL, 1000, 0, 1, 1, 1, 1000, 3, '类型', 1000, 0, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_fjfy', 'VSFlexGrid1', 4, '金额', 'je', NULL, 1500, 2, 1, 1, 1, 1500, 4, '金额', 1500, 2, 1, 1500, 1);
