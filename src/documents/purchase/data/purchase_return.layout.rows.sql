-- Column layout of the purchase return's goods lines. The goods id stays hidden;
-- the line editor and the save find every column by its key.
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthd', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthd', 'VSFlexGrid1', 1, '商品ID', 'spid', NULL, 0, 0, 0, 1, 0, 0, 1, '商品ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthd', 'VSFlexGrid1', 2, '商品编号', 'spbh', NULL, 1300, 1, 1, 1, 1, 1300, 2, '商品编号', 1300, 1, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthd', 'VSFlexGrid1', 3, '商品名称', 'spmc', NULL, 2600, 1, 1, 1, 1, 2600, 3, '商品名称', 2600, 1, 1, 2600, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthd', 'VSFlexGrid1', 4, '规格型号', 'ggxh', NULL, 1300, 1, 1, 1, 1, 1300, 4, '规格型号', 1300, 1, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthd', 'VSFlexGrid1', 5, '单位', 'spdw', NULL, 700, 0, 1, 1, 1, 700, 5, '单位', 700, 0, 1, 700, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthd', 'VSFlexGrid1', 6, '数量', 'sl', NULL, 1200, 2, 1, 1, 1, 1200, 6, '数量', 1200, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthd', 'VSFlexGrid1', 7, '单价', 'dj', NULL, 1300, 2, 1, 1, 1, 1300, 7, '单价', 1300, 2, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthd', 'VSFlexGrid1', 8, '金额', 'je', NULL, 1500, 2, 1, 1, 1, 1500, 8, '金额', 1500, 2, 1, 1500, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthd', 'VSFlexGrid1', 9, '备注', 'bz', NULL, 2000, 1, 1, 1, 1, 2000, 9, '备注', 2000, 1, 1, 2000, 1);

-- Column layout of the purchase return list. FieldName is the expression of the
-- list statement that the document search tests for a keyword; ids and the
-- generated number stay hidden (modify and delete read them).
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 1, 'ID', 'id', 'cgb.id', 0, 0, 0, 1, 0, 0, 1, 'ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 2, '单据号', 'djh', 'cgb.djh', 2000, 1, 1, 1, 1, 2000, 2, '单据号', 2000, 1, 1, 2000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 3, '系统单号', 'autodjh', 'cgb.autodjh', 0, 1, 0, 1, 0, 0, 3, '系统单号', 0, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 4, '供应商', 'dwmc', 'wldwb.dwmc', 2200, 1, 1, 1, 1, 2200, 4, '供应商', 2200, 1, 1, 2200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 5, '供应商ID', 'dwid', 'cgb.dwid', 0, 0, 0, 1, 0, 0, 5, '供应商ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 6, '退货日期', 'ywrq', 'cgb.ywrq', 1100, 0, 1, 1, 1, 1100, 6, '退货日期', 1100, 0, 1, 1100, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 7, '退货仓库', 'ckmc', 'ckglb.ckmc', 1200, 1, 1, 1, 1, 1200, 7, '退货仓库', 1200, 1, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 8, '仓库ID', 'ckid', 'cgb.ckid', 0, 0, 0, 1, 0, 0, 8, '仓库ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 9, '经办人', 'jbr', 'ygxxb.ygmc', 1000, 1, 1, 1, 1, 1000, 9, '经办人', 1000, 1, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 10, '制单人', 'zdr', 'cgb.zdr', 1000, 1, 1, 1, 0, 0, 10, '制单人', 1000, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 11, '附加费用', 'fjfy', 'cgb.fjfy', 1200, 2, 1, 1, 0, 0, 11, '附加费用', 1200, 2, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 12, '退货合计', 'hjje', 'cgb.hjje', 1300, 2, 1, 1, 1, 1300, 12, '退货合计', 1300, 2, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 13, '优惠后金额', 'yhhje', 'cgb.yhhje', 1300, 2, 1, 1, 1, 1300, 13, '优惠后金额', 1300, 2, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 14, '实付退货款', 'sfje', 'cgb.sfje', 1300, 2, 1, 1, 1, 1300, 14, '实付退货款', 1300, 2, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 15, '欠款金额', 'qkje', 'cgb.qkje', 1300, 2, 1, 1, 1, 1300, 15, '欠款金额', 1300, 2, 1, 1300, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 16, '备注', 'bz', 'cgb.bz', 1800, 1, 1, 1, 0, 0, 16, '备注', 1800, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 17, '账户ID', 'yhzhid', 'cgb.yhzhid', 0, 0, 0, 1, 0, 0, 17, '账户ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjxcgl_cgthgl', 'VSFlexGrid1', 18, '付款账户', 'yhzh', 'yhzhb.yhmc', 2200, 1, 1, 1, 0, 0, 18, '付款账户', 2200, 1, 1, 0, 0);
