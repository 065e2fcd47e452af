-- Column layouts of the delivery window's three grids and of the delivery
-- list. Ids stay hidden; the window and the list find every column by its key.
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid1', 1, '商品ID', 'spid', NULL, 0, 0, 0, 1, 0, 0, 1, '商品ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid1', 2, '商品编号', 'spbh', NULL, 1200, 1, 1, 1, 1, 1200, 2, '商品编号', 1200, 1, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid1', 3, '商品名称', 'spmc', NULL, 2000, 1, 1, 1, 1, 2000, 3, '商品名称', 2000, 1, 1, 2000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid1', 4, '规格型号', 'ggxh', NULL, 1100, 1, 1, 1, 1, 1100, 4, '规格型号', 1100, 1, 1, 1100, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid1', 5, '单位', 'spdw', NULL, 600, 1, 1, 1, 1, 600, 5, '单位', 600, 1, 1, 600, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid1', 6, '单价', 'dj', NULL, 1200, 2, 1, 1, 1, 1200, 6, '单价', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid1', 7, '送货数量', 'fhsl', NULL, 1200, 2, 1, 1, 1, 1000, 7, '送货数量', 1200, 2, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid1', 8, '收货数量', 'shsl', NULL, 1200, 2, 1, 1, 1, 1000, 8, '收货数量', 1200, 2, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid1', 9, '送货金额', 'fhje', NULL, 1200, 2, 1, 1, 1, 1200, 9, '送货金额', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid1', 10, '收货金额', 'shje', NULL, 1200, 2, 1, 1, 1, 1200, 10, '收货金额', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid1', 11, '备注', 'bz', NULL, 1500, 1, 1, 1, 1, 1500, 11, '备注', 1500, 1, 1, 1500, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid3', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid3', 1, '商品ID', 'spid', NULL, 0, 0, 0, 1, 0, 0, 1, '商品ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid3', 2, '商品编号', 'spbh', NULL, 1200, 1, 1, 1, 1, 1200, 2, '商品编号', 1200, 1, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid3', 3, '商品名称', 'spmc', NULL, 2000, 1, 1, 1, 1, 2000, 3, '商品名称', 2000, 1, 1, 2000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid3', 4, '规格型号', 'ggxh', NULL, 1100, 1, 1, 1, 1, 1100, 4, '规格型号', 1100, 1, 1, 1100, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid3', 5, '单位', 'spdw', NULL, 600, 1, 1, 1, 1, 600, 5, '单位', 600, 1, 1, 600, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid3', 6, '单价', 'dj', NULL, 1200, 2, 1, 1, 1, 1200, 6, '单价', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid3', 7, '数量', 'sl', NULL, 1200, 2, 1, 1, 1, 1000, 7, '数量', 1200, 2, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid3', 8, '金额', 'je', NULL, 1200, 2, 1, 1, 1, 1200, 8, '金额', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid3', 9, '备注', 'bz', NULL, 1200, 1, 1, 1, 1, 1200, 9, '备注', 1200, 1, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid4', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid4', 1, '物品ID', 'wpid', NULL, 0, 0, 0, 1, 0, 0, 1, '物品ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid4', 2, '物品名称', 'wpmc', NULL, 1800, 1, 1, 1, 1, 1800, 2, '物品名称', 1800, 1, 1, 1800, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid4', 3, '数量', 'sl', NULL, 1200, 2, 1, 1, 1, 1000, 3, '数量', 1200, 2, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid4', 4, '单价', 'dj', NULL, 1200, 2, 1, 1, 1, 1200, 4, '单价', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid4', 5, '金额', 'je', NULL, 1200, 2, 1, 1, 1, 1200, 5, '金额', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckd', 'VSFlexGrid4', 6, '备注', 'bz', NULL, 1200, 1, 1, 1, 1, 1200, 6, '备注', 1200, 1, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 1, 'ID', 'id', 'xsshckb.id', 0, 0, 0, 1, 0, 0, 1, 'ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 2, '单据号', 'djh', 'xsshckb.djh', 2000, 1, 1, 1, 1, 2000, 2, '单据号', 2000, 1, 1, 2000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 3, '系统单号', 'autodjh', 'xsshckb.autodjh', 0, 1, 0, 1, 0, 0, 3, '系统单号', 0, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 4, '客户', 'khmc', 'wldwb.dwmc', 2000, 1, 1, 1, 1, 2000, 4, '客户', 2000, 1, 1, 2000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 5, '客户ID', 'dwid', 'xsshckb.dwid', 0, 0, 0, 1, 0, 0, 5, '客户ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 6, '送货日期', 'ywrq', 'xsshckb.ywrq', 1100, 0, 1, 1, 1, 1100, 6, '送货日期', 1100, 0, 1, 1100, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 7, '发货仓库', 'ckmc', 'ckglb.ckmc', 1200, 1, 1, 1, 1, 1200, 7, '发货仓库', 1200, 1, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 8, '仓库ID', 'ckid', 'xsshckb.ckid', 0, 0, 0, 1, 0, 0, 8, '仓库ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 9, '经办人', 'jbr', 'ygxxb.ygmc', 1000, 1, 1, 1, 1, 1000, 9, '经办人', 1000, 1, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 10, '制单人', 'zdr', 'xsshckb.zdr', 1000, 1, 1, 1, 1, 1000, 10, '制单人', 1000, 1, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 11, '附加费用', 'fjfy', 'xsshckb.fjfy', 1200, 2, 1, 1, 1, 1200, 11, '附加费用', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 12, '送货金额', 'fhje', 'xsshckb.fhje', 1200, 2, 1, 1, 1, 1200, 12, '送货金额', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 13, '收货金额', 'shje', 'xsshckb.shje', 1200, 2, 1, 1, 1, 1200, 13, '收货金额', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 14, '总金额', 'zje', 'xsshckb.zje', 1200, 2, 1, 1, 1, 1200, 14, '总金额', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 15, '优惠后金额', 'yhhje', 'xsshckb.yhhje', 1200, 2, 1, 1, 1, 1200, 15, '优惠后金额', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 16, '实付金额', 'sfje', 'xsshckb.sfje', 1200, 2, 1, 1, 1, 1200, 16, '实付金额', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 17, '欠款金额', 'qkje', 'xsshckb.qkje', 1200, 2, 1, 1, 1, 1200, 17, '欠款金额', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 18, '备注', 'bz', 'xsshckb.bz', 1500, 1, 1, 1, 1, 1500, 18, '备注', 1500, 1, 1, 1500, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xsshckgl', 'VSFlexGrid1', 19, '收款账户', 'yhzh', 'yhzhb.yhmc', 2200, 1, 1, 1, 1, 2200, 19, '收款账户', 2200, 1, 1, 2200, 1);
