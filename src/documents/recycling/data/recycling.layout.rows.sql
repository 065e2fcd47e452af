-- Column layout of the purchase recycling lines. The article id stays hidden;
-- the line editor and the save find every column by its key.
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsd', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsd', 'VSFlexGrid1', 1, '物品ID', 'wpid', NULL, 0, 0, 0, 1, 0, 0, 1, '物品ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsd', 'VSFlexGrid1', 2, '物品编号', 'wpbh', NULL, 1300, 1, 1, 1, 1, 1300, 2, '物品编号', 1300, 1, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsd', 'VSFlexGrid1', 3, '物品名称', 'wpmc', NULL, 2600, 1, 1, 1, 1, 2600, 3, '物品名称', 2600, 1, 1, 2600, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsd', 'VSFlexGrid1', 4, '数量', 'sl', NULL, 1200, 2, 1, 1, 1, 1200, 4, '数量', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsd', 'VSFlexGrid1', 5, '单价', 'dj', NULL, 1300, 2, 1, 1, 1, 1300, 5, '单价', 1300, 2, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsd', 'VSFlexGrid1', 6, '金额', 'je', NULL, 1500, 2, 1, 1, 1, 1500, 6, '金额', 1500, 2, 1, 1500, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsd', 'VSFlexGrid1', 7, '备注', 'bz', NULL, 2400, 1, 1, 1, 1, 2400, 7, '备注', 2400, 1, 1, 2400, 1);

-- Column layout of the purchase recycling lines. The article id stays hidden;
-- the line editor and the save find every column by its key.
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsd', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsd', 'VSFlexGrid1', 1, '物品ID', 'wpid', NULL, 0, 0, 0, 1, 0, 0, 1, '物品ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsd', 'VSFlexGrid1', 2, '物品编号', 'wpbh', NULL, 1300, 1, 1, 1, 1, 1300, 2, '物品编号', 1300, 1, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsd', 'VSFlexGrid1', 3, '物品名称', 'wpmc', NULL, 2600, 1, 1, 1, 1, 2600, 3, '物品名称', 2600, 1, 1, 2600, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsd', 'VSFlexGrid1', 4, '数量', 'sl', NULL, 1200, 2, 1, 1, 1, 1200, 4, '数量', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsd', 'VSFlexGrid1', 5, '单价', 'dj', NULL, 1300, 2, 1, 1, 1, 1300, 5, '单价', 1300, 2, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsd', 'VSFlexGrid1', 6, '金额', 'je', NULL, 1500, 2, 1, 1, 1, 1500, 6, '金额', 1500, 2, 1, 1500, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsd', 'VSFlexGrid1', 7, '备注', 'bz', NULL, 2400, 1, 1, 1, 1, 2400, 7, '备注', 2400, 1, 1, 2400, 1);

-- Column layout of the purchase recycling list. FieldName is the expression of the
-- list statement that the document search tests for a keyword; ids and the
-- generated number stay hidden (modify and delete read them).
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsgl', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsgl', 'VSFlexGrid1', 1, 'ID', 'id', 'hsb.id', 0, 0, 0, 1, 0, 0, 1, 'ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsgl', 'VSFlexGrid1', 2, '单据号', 'djh', 'hsb.djh', 2000, 1, 1, 1, 1, 2000, 2, '单据号', 2000, 1, 1, 2000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsgl', 'VSFlexGrid1', 3, '系统单号', 'autodjh', 'hsb.autodjh', 0, 1, 0, 1, 0, 0, 3, '系统单号', 0, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsgl', 'VSFlexGrid1', 4, '供应商', 'dwmc', 'wldwb.dwmc', 2200, 1, 1, 1, 1, 2200, 4, '供应商', 2200, 1, 1, 2200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsgl', 'VSFlexGrid1', 5, '供应商ID', 'dwid', 'hsb.dwid', 0, 0, 0, 1, 0, 0, 5, '供应商ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsgl', 'VSFlexGrid1', 6, '回收日期', 'ywrq', 'hsb.ywrq', 1100, 0, 1, 1, 1, 1100, 6, '回收日期', 1100, 0, 1, 1100, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsgl', 'VSFlexGrid1', 7, '经办人', 'jbr', 'ygxxb.ygmc', 1000, 1, 1, 1, 1, 1000, 7, '经办人', 1000, 1, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsgl', 'VSFlexGrid1', 8, '制单人', 'zdr', 'hsb.zdr', 1000, 1, 1, 1, 0, 0, 8, '制单人', 1000, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsgl', 'VSFlexGrid1', 9, '附加费用', 'fjfy', 'hsb.fjfy', 1200, 2, 1, 1, 0, 0, 9, '附加费用', 1200, 2, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsgl', 'VSFlexGrid1', 10, '回收合计', 'hjje', 'hsb.hjje', 1200, 2, 1, 1, 1, 1200, 10, '回收合计', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsgl', 'VSFlexGrid1', 11, '优惠后金额', 'yhhje', 'hsb.yhhje', 1200, 2, 1, 1, 1, 1200, 11, '优惠后金额', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsgl', 'VSFlexGrid1', 12, '实付回收款', 'sfje', 'hsb.sfje', 1200, 2, 1, 1, 1, 1200, 12, '实付回收款', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsgl', 'VSFlexGrid1', 13, '欠款金额', 'qkje', 'hsb.qkje', 1200, 2, 1, 1, 1, 1200, 13, '欠款金额', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsgl', 'VSFlexGrid1', 14, '备注', 'bz', 'hsb.bz', 2000, 1, 1, 1, 1, 2000, 14, '备注', 2000, 1, 1, 2000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsgl', 'VSFlexGrid1', 15, '账户ID', 'yhzhid', 'hsb.yhzhid', 0, 0, 0, 1, 0, 0, 15, '账户ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cghsgl', 'VSFlexGrid1', 16, '收款账户', 'yhzh', 'yhzhb.yhmc', 2200, 1, 1, 1, 1, 2200, 16, '收款账户', 2200, 1, 1, 2200, 1);

-- Column layout of the purchase recycling list. FieldName is the expression of the
-- list statement that the document search tests for a keyword; ids and the
-- generated number stay hidden (modify and delete read them).
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsgl', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsgl', 'VSFlexGrid1', 1, 'ID', 'id', 'hsb.id', 0, 0, 0, 1, 0, 0, 1, 'ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsgl', 'VSFlexGrid1', 2, '单据号', 'djh', 'hsb.djh', 2000, 1, 1, 1, 1, 2000, 2, '单据号', 2000, 1, 1, 2000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsgl', 'VSFlexGrid1', 3, '系统单号', 'autodjh', 'hsb.autodjh', 0, 1, 0, 1, 0, 0, 3, '系统单号', 0, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsgl', 'VSFlexGrid1', 4, '客户', 'dwmc', 'wldwb.dwmc', 2200, 1, 1, 1, 1, 2200, 4, '客户', 2200, 1, 1, 2200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsgl', 'VSFlexGrid1', 5, '客户ID', 'dwid', 'hsb.dwid', 0, 0, 0, 1, 0, 0, 5, '客户ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsgl', 'VSFlexGrid1', 6, '回收日期', 'ywrq', 'hsb.ywrq', 1100, 0, 1, 1, 1, 1100, 6, '回收日期', 1100, 0, 1, 1100, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsgl', 'VSFlexGrid1', 7, '经办人', 'jbr', 'ygxxb.ygmc', 1000, 1, 1, 1, 1, 1000, 7, '经办人', 1000, 1, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsgl', 'VSFlexGrid1', 8, '制单人', 'zdr', 'hsb.zdr', 1000, 1, 1, 1, 0, 0, 8, '制单人', 1000, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsgl', 'VSFlexGrid1', 9, '附加费用', 'fjfy', 'hsb.fjfy', 1200, 2, 1, 1, 0, 0, 9, '附加费用', 1200, 2, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsgl', 'VSFlexGrid1', 10, '回收合计', 'hjje', 'hsb.hjje', 1200, 2, 1, 1, 1, 1200, 10, '回收合计', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsgl', 'VSFlexGrid1', 11, '优惠后金额', 'yhhje', 'hsb.yhhje', 1200, 2, 1, 1, 1, 1200, 11, '优惠后金额', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsgl', 'VSFlexGrid1', 12, '实付回收款', 'sfje', 'hsb.sfje', 1200, 2, 1, 1, 1, 1200, 12, '实付回收款', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsgl', 'VSFlexGrid1', 13, '欠款金额', 'qkje', 'hsb.qkje', 1200, 2, 1, 1, 1, 1200, 13, '欠款金额', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsgl', 'VSFlexGrid1', 14, '备注', 'bz', 'hsb.bz', 2000, 1, 1, 1, 1, 2000, 14, '备注', 2000, 1, 1, 2000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsgl', 'VSFlexGrid1', 15, '账户ID', 'yhzhid', 'hsb.yhzhid', 0, 0, 0, 1, 0, 0, 15, '账户ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_xshsgl', 'VSFlexGrid1', 16, '付款账户', 'yhzh', 'yhzhb.yhmc', 2200, 1, 1, 1, 1, 2200, 16, '付款账户', 2200, 1, 1, 2200, 1);
