-- Column layouts of the other income and expense, IOU and deposit windows
-- and of the deposit statistics: position, key, caption, the expression of
-- the list statement the document search tests for a keyword (NULL: not
-- searched), width in twips (0: hidden, still filled) and alignment
-- (0 centre, 1 left, 2 right). The _Sys columns hold the same values.
WITH lay(FormName, GridName, Cols, ColsSign, ColName, FieldName, ColWidth, Alignment) AS (VALUES
  ('frmqtgl_qtszd', 'VSFlexGrid1', 0, 'hh', '序号', NULL, 500, 0),
  ('frmqtgl_qtszd', 'VSFlexGrid1', 1, 'fymc', '费用名称', NULL, 2500, 1),
  ('frmqtgl_qtszd', 'VSFlexGrid1', 2, 'szlx', '类型', NULL, 1000, 0),
  ('frmqtgl_qtszd', 'VSFlexGrid1', 3, 'je', '金额', NULL, 1600, 2),
  ('frmqtgl_qtszd', 'VSFlexGrid1', 4, 'bz', '备注', NULL, 0, 1),

  ('frmqtgl_qtszgl', 'VSFlexGrid1', 0, 'hh', '序号', NULL, 500, 0),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 1, 'id', 'ID', 'qtszb.id', 0, 0),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 2, 'djh', '单据号', 'qtszb.djh', 2000, 1),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 3, 'autodjh', '系统单号', 'qtszb.autodjh', 0, 1),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 4, 'ywrq', '日期', 'qtszb.ywrq', 1200, 1),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 5, 'yhmc', '银行账户', 'yhzhb.yhmc', 1600, 1),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 6, 'hjje', '金额', 'qtszb.hjje', 1500, 2),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 7, 'jbr', '经办人', 'ygxxb.ygmc', 1000, 1),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 8, 'zdr', '制单人', 'qtszb.zdr', 1000, 1),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 9, 'dydjh', '对应单据号', 'qtszb.dydjh', 2000, 1),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 10, 'bz', '备注', 'qtszb.bz', 2500, 1),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 11, 'dyautodjh', '对应系统单号', 'qtszb.dyautodjh', 0, 1),
  ('frmqtgl_qtszgl', 'VSFlexGrid1', 12, 'yhzhid', '账户ID', 'qtszb.yhzhid', 0, 0),

  ('frmqtgl_qtgl', 'VSFlexGrid1', 0, 'hh', '序号', NULL, 500, 0),
  ('frmqtgl_qtgl', 'VSFlexGrid1', 1, 'id', 'ID', 'qtb.id', 0, 0),
  ('frmqtgl_qtgl', 'VSFlexGrid1', 2, 'djh', '单据号', 'qtb.djh', 2000, 1),
  ('frmqtgl_qtgl', 'VSFlexGrid1', 3, 'autodjh', '系统单号', 'qtb.autodjh', 0, 1),
  ('frmqtgl_qtgl', 'VSFlexGrid1', 4, 'ywrq', '日期', 'qtb.ywrq', 1200, 1),
  ('frmqtgl_qtgl', 'VSFlexGrid1', 5, 'qkdwmc', '欠款单位', NULL, 2000, 1),
  ('frmqtgl_qtgl', 'VSFlexGrid1', 6, 'skdwmc', '赊款单位', NULL, 2000, 1),
  ('frmqtgl_qtgl', 'VSFlexGrid1', 7, 'qkje', '金额', 'qtb.qkje', 1500, 2),
  ('frmqtgl_qtgl', 'VSFlexGrid1', 8, 'sfzf', '是否作废', NULL, 1000, 0),
  ('frmqtgl_qtgl', 'VSFlexGrid1', 9, 'jbr', '经办人', 'ygxxb.ygmc', 1000, 1),
  ('frmqtgl_qtgl', 'VSFlexGrid1', 10, 'zdr', '制单人', 'qtb.zdr', 1000, 1),
  ('frmqtgl_qtgl', 'VSFlexGrid1', 11, 'bz', '备注', 'qtb.bz', 2500, 1),
  ('frmqtgl_qtgl', 'VSFlexGrid1', 12, 'qkdwid', '欠款单位ID', 'qtb.qkdwid', 0, 0),
  ('frmqtgl_qtgl', 'VSFlexGrid1', 13, 'skdwid', '赊款单位ID', 'qtb.skdwid', 0, 0),

  ('frmqtgl_djgl', 'VSFlexGrid1', 0, 'hh', '序号', NULL, 500, 0),
  ('frmqtgl_djgl', 'VSFlexGrid1', 1, 'id', 'ID', 'djb.id', 0, 0),
  ('frmqtgl_djgl', 'VSFlexGrid1', 2, 'djh', '单据号', 'djb.djh', 2000, 1),
  ('frmqtgl_djgl', 'VSFlexGrid1', 3, 'autodjh', '系统单号', 'djb.autodjh', 0, 1),
  ('frmqtgl_djgl', 'VSFlexGrid1', 4, 'ywrq', '日期', 'djb.ywrq', 1200, 1),
  ('frmqtgl_djgl', 'VSFlexGrid1', 5, 'dwmc', '单位名称', 'wldwb.dwmc', 2200, 1),
  ('frmqtgl_djgl', 'VSFlexGrid1', 6, 'djje', '定金金额', 'djb.djje', 1500, 2),
  ('frmqtgl_djgl', 'VSFlexGrid1', 7, 'yhmc', '收款账户', 'yhzhb.yhmc', 1600, 1),
  ('frmqtgl_djgl', 'VSFlexGrid1', 8, 'sfzf', '是否作废', NULL, 1000, 0),
  ('frmqtgl_djgl', 'VSFlexGrid1', 9, 'jbr', '经办人', 'ygxxb.ygmc', 1000, 1),
  ('frmqtgl_djgl', 'VSFlexGrid1', 10, 'zdr', '制单人', 'djb.zdr', 1000, 1),
  ('frmqtgl_djgl', 'VSFlexGrid1', 11, 'bz', '备注', 'djb.bz', 2500, 1),
  ('frmqtgl_djgl', 'VSFlexGrid1', 12, 'dwid', '单位ID', 'djb.dwid', 0, 0),
  ('frmqtgl_djgl', 'VSFlexGrid1', 13, 'yhzhid', '账户ID', 'djb.yhzhid', 0, 0),

  ('frmqtgl_djgl_bbcx', 'VSFlexGrid1', 0, 'hh', '序号', NULL, 500, 0),
  ('frmqtgl_djgl_bbcx', 'VSFlexGrid1', 1, 'dwid', '单位ID', NULL, 0, 0),
  ('frmqtgl_djgl_bbcx', 'VSFlexGrid1', 2, 'dwbh', '单位编号', NULL, 1400, 1),
  ('frmqtgl_djgl_bbcx', 'VSFlexGrid1', 3, 'dwmc', '单位名称', NULL, 2200, 1),
  ('frmqtgl_djgl_bbcx', 'VSFlexGrid1', 4, 'djid', '定金ID', NULL, 0, 0),
  ('frmqtgl_djgl_bbcx', 'VSFlexGrid1', 5, 'djh', '单据号', NULL, 2000, 1),
  ('frmqtgl_djgl_bbcx', 'VSFlexGrid1', 6, 'ywrq', '日期', NULL, 1200, 1),
  ('frmqtgl_djgl_bbcx', 'VSFlexGrid1', 7, 'djje', '定金金额', NULL, 1400, 2),
  ('frmqtgl_djgl_bbcx', 'VSFlexGrid1', 8, 'hj', '合计', NULL, 1400, 2),
  ('frmqtgl_djgl_bbcx', 'VSFlexGrid1', 9, 'sfzf', '状态', NULL, 800, 0)
)
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis,
                     PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys,
                     PrintSign_Sys)
SELECT FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, ColWidth > 0, 1,
       ColWidth > 0 AND Cols > 0, ColWidth, Cols, ColName, ColWidth, Alignment, 1, ColWidth, ColWidth > 0 AND Cols > 0
FROM lay;
