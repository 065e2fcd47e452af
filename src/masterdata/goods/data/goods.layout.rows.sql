-- Column layout of the goods list. The goods editor takes its labels from
-- these captions. FieldName is what the master-data search tests, over
-- the join of spxxb with spxxb_lb. The hidden id column is what modify
-- and delete read; the rebate prices, the average sale price and the
-- additional attributes are offered but not shown at first.

INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 1, 'ID', 'id', 'spxxb.id', 0, 0, 0, 1, 0, 0, 1, 'ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 2, '类别编码', 'lbkey', 'spxxb.lbkey', 0, 1, 0, 1, 0, 0, 2, '类别编码', 0, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 3, '所属类别', 'sslb', 'spxxb_lb.ntext', 1200, 1, 1, 1, 1, 1200, 3, '所属类别', 1200, 1, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 4, '商品编号', 'spbh', 'spxxb.spbh', 1400, 1, 1, 1, 1, 1200, 4, '商品编号', 1400, 1, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 5, '商品名称', 'spmc', 'spxxb.spmc', 2200, 1, 1, 1, 1, 2200, 5, '商品名称', 2200, 1, 1, 2200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 6, '拼音首字', 'pysz', 'spxxb.pysz', 1500, 1, 1, 1, 1, 1000, 6, '拼音首字', 1500, 1, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 7, '规格型号', 'ggxh', 'spxxb.ggxh', 1200, 1, 1, 1, 1, 1200, 7, '规格型号', 1200, 1, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 8, '商品单位', 'spdw', 'spxxb.spdw', 900, 0, 1, 1, 1, 900, 8, '商品单位', 900, 0, 1, 900, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 9, '条码', 'tm', 'spxxb.tm', 1900, 1, 1, 1, 1, 1400, 9, '条码', 1900, 1, 1, 1400, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 10, '商标', 'sb', 'spxxb.sb', 1000, 1, 1, 1, 1, 1000, 10, '商标', 1000, 1, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 11, '当前数量', 'dqsl', 'spxxb.dqsl', 1200, 2, 1, 1, 1, 1100, 11, '当前数量', 1200, 2, 1, 1100, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 12, '平均进价', 'pjjj', 'spxxb.pjjj', 1200, 2, 1, 1, 1, 1200, 12, '平均进价', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 13, '平均售价', 'pjsj', 'spxxb.pjsj', 1200, 2, 1, 0, 0, 0, 13, '平均售价', 1200, 2, 0, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 14, '上限报警', 'sxbj', 'spxxb.sxbj', 1000, 2, 1, 1, 0, 0, 14, '上限报警', 1000, 2, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 15, '下限报警', 'xxbj', 'spxxb.xxbj', 1000, 2, 1, 1, 0, 0, 15, '下限报警', 1000, 2, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 16, '返利价格(客户)', 'fljg_kh', 'spxxb.fljg_kh', 1300, 2, 1, 0, 0, 0, 16, '返利价格(客户)', 1300, 2, 0, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 17, '返利价格(供应商)', 'fljg_gys', 'spxxb.fljg_gys', 1400, 2, 1, 0, 0, 0, 17, '返利价格(供应商)', 1400, 2, 0, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 18, '停用', 'tybz', 'spxxb.tybz', 600, 0, 1, 1, 1, 600, 18, '停用', 600, 0, 1, 600, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 19, '附加属性1', 'fjsx1', 'spxxb.fjsx1', 1100, 1, 1, 0, 0, 0, 19, '附加属性1', 1100, 1, 0, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 20, '附加属性2', 'fjsx2', 'spxxb.fjsx2', 1100, 1, 1, 0, 0, 0, 20, '附加属性2', 1100, 1, 0, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 21, '附加属性3', 'fjsx3', 'spxxb.fjsx3', 1100, 1, 1, 0, 0, 0, 21, '附加属性3', 1100, 1, 0, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 22, '附加属性4', 'fjsx4', 'spxxb.fjsx4', 1100, 1, 1, 0, 0, 0, 22, '附加属性4', 1100, 1, 0, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_spgl', 'VSFlexGrid1', 23, '备注', 'bz', 'spxxb.bz', 2000, 1, 1, 1, 1, 2000, 23, '备注', 2000, 1, 1, 2000, 1);
