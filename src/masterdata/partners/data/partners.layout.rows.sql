-- Column layouts of the supplier and customer lists (25 columns). The
-- record editors take their labels from these captions; FieldName is what
-- the master-data search tests (the computed 停用 column has none). The
-- hidden id column is what modify, delete and the debt detail read.

INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 1, 'ID', 'id', 'wldwb.id', 0, 0, 0, 1, 0, 0, 1, 'ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 2, '类别编码', 'lbkey', 'wldwb.lbkey', 0, 1, 0, 1, 0, 0, 2, '类别编码', 0, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 3, '所属类别', 'sslb', 'wldwb_lb.ntext', 1200, 1, 1, 1, 1, 1000, 3, '所属类别', 1200, 1, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 4, '供应商编号', 'dwbh', 'wldwb.dwbh', 1400, 1, 1, 1, 1, 1100, 4, '供应商编号', 1400, 1, 1, 1100, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 5, '供应商名称', 'dwmc', 'wldwb.dwmc', 2400, 1, 1, 1, 1, 2000, 5, '供应商名称', 2400, 1, 1, 2000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 6, '拼音首字', 'pysz', 'wldwb.pysz', 1500, 1, 1, 1, 0, 0, 6, '拼音首字', 1500, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 7, '单位电话', 'dh', 'wldwb.dh', 1800, 1, 1, 1, 1, 1200, 7, '单位电话', 1800, 1, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 8, '传真', 'cz', 'wldwb.cz', 1800, 1, 1, 1, 0, 0, 8, '传真', 1800, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 9, '地址', 'dwdz', 'wldwb.dwdz', 2400, 1, 1, 1, 0, 0, 9, '地址', 2400, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 10, '交货地址', 'jhdz', 'wldwb.jhdz', 2400, 1, 1, 1, 0, 0, 10, '交货地址', 2400, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 11, '联系人', 'lxr', 'wldwb.lxr', 900, 1, 1, 1, 1, 800, 11, '联系人', 900, 1, 1, 800, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 12, '联系人手机', 'lxrsj', 'wldwb.lxrsj', 1600, 1, 1, 1, 1, 1200, 12, '联系人手机', 1600, 1, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 13, '邮政编码', 'yb', 'wldwb.yb', 1000, 1, 1, 1, 0, 0, 13, '邮政编码', 1000, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 14, '税号', 'sh', 'wldwb.sh', 2500, 1, 1, 1, 0, 0, 14, '税号', 2500, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 15, '公司网址', 'wz', 'wldwb.wz', 1500, 1, 1, 1, 0, 0, 15, '公司网址', 1500, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 16, '电子信箱', 'email', 'wldwb.email', 1500, 1, 1, 1, 0, 0, 16, '电子信箱', 1500, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 17, '开户银行', 'khyh', 'wldwb.khyh', 1500, 1, 1, 1, 0, 0, 17, '开户银行', 1500, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 18, '银行账号', 'yhzh', 'wldwb.yhzh', 2800, 1, 1, 1, 0, 0, 18, '银行账号', 2800, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 19, '附加属性1', 'fjsx1', 'wldwb.fjsx1', 1200, 1, 1, 1, 0, 0, 19, '附加属性1', 1200, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 20, '附加属性2', 'fjsx2', 'wldwb.fjsx2', 1200, 1, 1, 1, 0, 0, 20, '附加属性2', 1200, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 21, '欠款金额', 'qkje', 'wldwb.qkje', 1300, 2, 1, 1, 1, 1200, 21, '欠款金额', 1300, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 22, '返利金额', 'flje', 'wldwb.flje', 1300, 2, 1, 1, 0, 0, 22, '返利金额', 1300, 2, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 23, '停用', 'tybz', NULL, 600, 0, 1, 1, 0, 0, 23, '停用', 600, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_gysgl', 'VSFlexGrid1', 24, '备注', 'bz', 'wldwb.bz', 2000, 1, 1, 1, 0, 0, 24, '备注', 2000, 1, 1, 0, 0);

INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 0, '序号', 'hh', NULL, 500, 0, 1, 1, 0, 0, 0, '序号', 500, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 1, 'ID', 'id', 'wldwb.id', 0, 0, 0, 1, 0, 0, 1, 'ID', 0, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 2, '类别编码', 'lbkey', 'wldwb.lbkey', 0, 1, 0, 1, 0, 0, 2, '类别编码', 0, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 3, '所属类别', 'sslb', 'wldwb_lb.ntext', 1200, 1, 1, 1, 1, 1000, 3, '所属类别', 1200, 1, 1, 1000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 4, '客户编号', 'dwbh', 'wldwb.dwbh', 1400, 1, 1, 1, 1, 1100, 4, '客户编号', 1400, 1, 1, 1100, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 5, '客户名称', 'dwmc', 'wldwb.dwmc', 2400, 1, 1, 1, 1, 2000, 5, '客户名称', 2400, 1, 1, 2000, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 6, '拼音首字', 'pysz', 'wldwb.pysz', 1500, 1, 1, 1, 0, 0, 6, '拼音首字', 1500, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 7, '单位电话', 'dh', 'wldwb.dh', 1800, 1, 1, 1, 1, 1200, 7, '单位电话', 1800, 1, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 8, '传真', 'cz', 'wldwb.cz', 1800, 1, 1, 1, 0, 0, 8, '传真', 1800, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 9, '地址', 'dwdz', 'wldwb.dwdz', 2400, 1, 1, 1, 0, 0, 9, '地址', 2400, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 10, '交货地址', 'jhdz', 'wldwb.jhdz', 2400, 1, 1, 1, 0, 0, 10, '交货地址', 2400, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 11, '联系人', 'lxr', 'wldwb.lxr', 900, 1, 1, 1, 1, 800, 11, '联系人', 900, 1, 1, 800, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 12, '联系人手机', 'lxrsj', 'wldwb.lxrsj', 1600, 1, 1, 1, 1, 1200, 12, '联系人手机', 1600, 1, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 13, '邮政编码', 'yb', 'wldwb.yb', 1000, 1, 1, 1, 0, 0, 13, '邮政编码', 1000, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 14, '税号', 'sh', 'wldwb.sh', 2500, 1, 1, 1, 0, 0, 14, '税号', 2500, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 15, '公司网址', 'wz', 'wldwb.wz', 1500, 1, 1, 1, 0, 0, 15, '公司网址', 1500, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 16, '电子信箱', 'email', 'wldwb.email', 1500, 1, 1, 1, 0, 0, 16, '电子信箱', 1500, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 17, '开户银行', 'khyh', 'wldwb.khyh', 1500, 1, 1, 1, 0, 0, 17, '开户银行', 1500, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 18, '银行账号', 'yhzh', 'wldwb.yhzh', 2800, 1, 1, 1, 0, 0, 18, '银行账号', 2800, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 19, '附加属性1', 'fjsx1', 'wldwb.fjsx1', 1200, 1, 1, 1, 0, 0, 19, '附加属性1', 1200, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 20, '附加属性2', 'fjsx2', 'wldwb.fjsx2', 1200, 1, 1, 1, 0, 0, 20, '附加属性2', 1200, 1, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 21, '欠款金额', 'qkje', 'wldwb.qkje', 1300, 2, 1, 1, 1, 1200, 21, '欠款金额', 1300, 2, 1, 1200, 1);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 22, '返利金额', 'flje', 'wldwb.flje', 1300, 2, 1, 1, 0, 0, 22, '返利金额', 1300, 2, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 23, '停用', 'tybz', NULL, 600, 0, 1, 1, 0, 0, 23, '停用', 600, 0, 1, 0, 0);
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys)
  VALUES ('frmjbxx_khgl', 'VSFlexGrid1', 24, '备注', 'bz', 'wldwb.bz', 2000, 1, 1, 1, 0, 0, 24, '备注', 2000, 1, 1, 0, 0);
