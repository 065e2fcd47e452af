-- Column layouts of the warehouse, employee and account lists. The editors
-- take their labels from these captions. FieldName is what the master-data
-- search tests; the computed default-flag columns have none. The hidden id
-- column is what modify and delete read.

INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_ckgl', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_ckgl', 'VSFlexGrid1', 1, 'ID', 'id', 'id', 0, 0, 0, 1, 0, 0, 1, 'ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_ckgl', 'VSFlexGrid1', 2, '仓库编号', 'ckbh', 'ckbh', 1400, 1, 1, 1, 1, 1400, 2, '仓库编号', 1400, 1, 1, 1400, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_ckgl', 'VSFlexGrid1', 3, '仓库名称', 'ckmc', 'ckmc', 2400, 1, 1, 1, 1, 2400, 3, '仓库名称', 2400, 1, 1, 2400, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_ckgl', 'VSFlexGrid1', 4, '拼音首字', 'pysz', 'pysz', 1500, 1, 1, 1, 1, 1200, 4, '拼音首字', 1500, 1, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_ckgl', 'VSFlexGrid1', 5, '备注', 'bz', 'bz', 3600, 1, 1, 1, 1, 3600, 5, '备注', 3600, 1, 1, 3600, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_ckgl', 'VSFlexGrid1', 6, '默认仓库', 'mrck', NULL, 1000, 0, 1, 1, 1, 1000, 6, '默认仓库', 1000, 0, 1, 1000, 1);

INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_yggl', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_yggl', 'VSFlexGrid1', 1, 'ID', 'id', 'id', 0, 0, 0, 1, 0, 0, 1, 'ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_yggl', 'VSFlexGrid1', 2, '员工编号', 'ygbh', 'ygbh', 1400, 1, 1, 1, 1, 1400, 2, '员工编号', 1400, 1, 1, 1400, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_yggl', 'VSFlexGrid1', 3, '员工名称', 'ygmc', 'ygmc', 2000, 1, 1, 1, 1, 2000, 3, '员工名称', 2000, 1, 1, 2000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_yggl', 'VSFlexGrid1', 4, '拼音首字', 'pysz', 'pysz', 1500, 1, 1, 1, 1, 1200, 4, '拼音首字', 1500, 1, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_yggl', 'VSFlexGrid1', 5, '备注', 'bz', 'bz', 3600, 1, 1, 1, 1, 3600, 5, '备注', 3600, 1, 1, 3600, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_yggl', 'VSFlexGrid1', 6, '默认员工', 'mryg', NULL, 1000, 0, 1, 1, 1, 1000, 6, '默认员工', 1000, 0, 1, 1000, 1);

INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_qtgl_yhzhgl', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_qtgl_yhzhgl', 'VSFlexGrid1', 1, 'ID', 'id', 'id', 0, 0, 0, 1, 0, 0, 1, 'ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_qtgl_yhzhgl', 'VSFlexGrid1', 2, '银行编号', 'yhbh', 'yhbh', 1200, 1, 1, 1, 1, 1200, 2, '银行编号', 1200, 1, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_qtgl_yhzhgl', 'VSFlexGrid1', 3, '银行名称', 'yhmc', 'yhmc', 2400, 1, 1, 1, 1, 2400, 3, '银行名称', 2400, 1, 1, 2400, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_qtgl_yhzhgl', 'VSFlexGrid1', 4, '银行账号', 'yhzh', 'yhzh', 2800, 1, 1, 1, 1, 2600, 4, '银行账号', 2800, 1, 1, 2600, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_qtgl_yhzhgl', 'VSFlexGrid1', 5, '银行余额', 'yhye', 'yhye', 1600, 2, 1, 1, 1, 1600, 5, '银行余额', 1600, 2, 1, 1600, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_qtgl_yhzhgl', 'VSFlexGrid1', 6, '备注', 'bz', 'bz', 3000, 1, 1, 1, 1, 3000, 6, '备注', 3000, 1, 1, 3000, 1);
