-- Column layouts of the assembly document's two line grids (goods consumed,
-- goods produced). The goods id and the spare column stay hidden; the line
-- editors and the save find every column by its key.
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid1', 1, '商品ID', 'spid', NULL, 0, 0, 0, 1, 0, 0, 1, '商品ID', 0, 0, 0, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid1', 2, '商品编号', 'spbh', NULL, 1300, 1, 1, 1, 1, 1300, 2, '商品编号', 1300, 1, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid1', 3, '商品名称', 'spmc', NULL, 2600, 1, 1, 1, 1, 2600, 3, '商品名称', 2600, 1, 1, 2600, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid1', 4, '规格型号', 'ggxh', NULL, 1300, 1, 1, 1, 1, 1300, 4, '规格型号', 1300, 1, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid1', 5, '单位', 'spdw', NULL, 700, 0, 1, 1, 1, 700, 5, '单位', 700, 0, 1, 700, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid1', 6, '数量', 'sl', NULL, 1200, 2, 1, 1, 1, 1200, 6, '数量', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid1', 7, '单价', 'dj', NULL, 1300, 2, 1, 1, 1, 1300, 7, '单价', 1300, 2, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid1', 8, '金额', 'je', NULL, 1500, 2, 1, 1, 1, 1500, 8, '金额', 1500, 2, 1, 1500, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid1', 9, '备注', 'bz', NULL, 2000, 1, 1, 1, 1, 2000, 9, '备注', 2000, 1, 1, 2000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid1', 10, '预留', 'yl', NULL, 0, 1, 0, 1, 0, 0, 10, '预留', 0, 1, 0, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid2', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid2', 1, '商品ID', 'spid', NULL, 0, 0, 0, 1, 0, 0, 1, '商品ID', 0, 0, 0, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid2', 2, '商品编号', 'spbh', NULL, 1300, 1, 1, 1, 1, 1300, 2, '商品编号', 1300, 1, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid2', 3, '商品名称', 'spmc', NULL, 2600, 1, 1, 1, 1, 2600, 3, '商品名称', 2600, 1, 1, 2600, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid2', 4, '规格型号', 'ggxh', NULL, 1300, 1, 1, 1, 1, 1300, 4, '规格型号', 1300, 1, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid2', 5, '单位', 'spdw', NULL, 700, 0, 1, 1, 1, 700, 5, '单位', 700, 0, 1, 700, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid2', 6, '数量', 'sl', NULL, 1200, 2, 1, 1, 1, 1200, 6, '数量', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid2', 7, '单价', 'dj', NULL, 1300, 2, 1, 1, 1, 1300, 7, '单价', 1300, 2, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid2', 8, '金额', 'je', NULL, 1500, 2, 1, 1, 1, 1500, 8, '金额', 1500, 2, 1, 1500, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid2', 9, '备注', 'bz', NULL, 2000, 1, 1, 1, 1, 2000, 9, '备注', 2000, 1, 1, 2000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczd', 'VSFlexGrid2', 10, '预留', 'yl', NULL, 0, 1, 0, 1, 0, 0, 10, '预留', 0, 1, 0, 0, 0);

-- Column layout of the assembly document list. FieldName is the expression of
-- the list statement that the document search tests for a keyword.
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczgl', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczgl', 'VSFlexGrid1', 1, 'ID', 'id', 'czb.id', 0, 0, 0, 1, 0, 0, 1, 'ID', 0, 0, 0, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczgl', 'VSFlexGrid1', 2, '拆装日期', 'ywrq', 'czb.ywrq', 1200, 0, 1, 1, 1, 1200, 2, '拆装日期', 1200, 0, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczgl', 'VSFlexGrid1', 3, '单据号', 'djh', 'czb.djh', 2000, 1, 1, 1, 1, 2000, 3, '单据号', 2000, 1, 1, 2000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczgl', 'VSFlexGrid1', 4, '拆装前金额', 'czqhj', 'czb.czqhjje', 1400, 2, 1, 1, 1, 1400, 4, '拆装前金额', 1400, 2, 1, 1400, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczgl', 'VSFlexGrid1', 5, '拆装后金额', 'czhhj', 'czb.czhhjje', 1400, 2, 1, 1, 1, 1400, 5, '拆装后金额', 1400, 2, 1, 1400, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczgl', 'VSFlexGrid1', 6, '经办人', 'jbr', 'ygxxb.ygmc', 1000, 1, 1, 1, 1, 1000, 6, '经办人', 1000, 1, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczgl', 'VSFlexGrid1', 7, '仓库', 'ckmc', 'ckglb.ckmc', 1300, 1, 1, 1, 1, 1300, 7, '仓库', 1300, 1, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczgl', 'VSFlexGrid1', 8, '制单人', 'zdr', 'czb.zdr', 1000, 1, 1, 1, 1, 1000, 8, '制单人', 1000, 1, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczgl', 'VSFlexGrid1', 9, '备注', 'bz', 'czb.bz', 2000, 1, 1, 1, 1, 2000, 9, '备注', 2000, 1, 1, 2000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_spczgl', 'VSFlexGrid1', 10, '附加费用', 'fjfy', 'czb.fjfy', 1200, 2, 1, 1, 1, 1200, 10, '附加费用', 1200, 2, 1, 1200, 1);
