-- Column layout of the account transfer list. FieldName is the expression of the
-- list statement that the document search tests for a keyword; the ids stay hidden.
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmqtgl_cqkgl', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmqtgl_cqkgl', 'VSFlexGrid1', 1, 'ID', 'id', 'cqkb.id', 0, 0, 0, 1, 0, 0, 1, 'ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmqtgl_cqkgl', 'VSFlexGrid1', 2, '单据号', 'djh', 'cqkb.djh', 2000, 1, 1, 1, 1, 2000, 2, '单据号', 2000, 1, 1, 2000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmqtgl_cqkgl', 'VSFlexGrid1', 3, '系统单号', 'autodjh', 'cqkb.autodjh', 0, 1, 0, 1, 0, 0, 3, '系统单号', 0, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmqtgl_cqkgl', 'VSFlexGrid1', 4, '日期', 'ywrq', 'cqkb.ywrq', 1200, 1, 1, 1, 1, 1200, 4, '日期', 1200, 1, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmqtgl_cqkgl', 'VSFlexGrid1', 5, '转出账户', 'zczhmc', 'yhzhb.yhmc', 1800, 1, 1, 1, 1, 1800, 5, '转出账户', 1800, 1, 1, 1800, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmqtgl_cqkgl', 'VSFlexGrid1', 6, '转入账户', 'zrzhmc', 'yhzhb_1.yhmc', 1800, 1, 1, 1, 1, 1800, 6, '转入账户', 1800, 1, 1, 1800, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmqtgl_cqkgl', 'VSFlexGrid1', 7, '金额', 'je', 'cqkb.je', 1500, 2, 1, 1, 1, 1500, 7, '金额', 1500, 2, 1, 1500, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmqtgl_cqkgl', 'VSFlexGrid1', 8, '经办人', 'jbr', 'ygxxb.ygmc', 1000, 1, 1, 1, 1, 1000, 8, '经办人', 1000, 1, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmqtgl_cqkgl', 'VSFlexGrid1', 9, '制单人', 'zdr', 'cqkb.zdr', 1000, 1, 1, 1, 1, 1000, 9, '制单人', 1000, 1, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmqtgl_cqkgl', 'VSFlexGrid1', 10, '备注', 'bz', 'cqkb.bz', 2500, 1, 1, 1, 1, 2500, 10, '备注', 2500, 1, 1, 2500, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmqtgl_cqkgl', 'VSFlexGrid1', 11, '转出账户ID', 'zczhid', 'cqkb.zczhid', 0, 0, 0, 1, 0, 0, 11, '转出账户ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmqtgl_cqkgl', 'VSFlexGrid1', 12, '转入账户ID', 'zrzhid', 'cqkb.zrzhid', 0, 0, 0, 1, 0, 0, 12, '转入账户ID', 0, 0, 1, 0, 0);
