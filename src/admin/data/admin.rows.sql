-- Column layout of the operator list. The password column is offered but
-- starts hidden; it only ever shows a mask. The id column is not offered.
INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Alignment, Visible, Vis,
                     PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, Alignment_Sys, Vis_Sys, PrintWidth_Sys,
                     PrintSign_Sys)
VALUES
  ('frmxtgl_czygl', 'VSFlexGrid1', 0, '序号', 'hh', '', 500, 0, 1, 1, 0, 500, 0, '序号', 500, 0, 1, 500, 0),
  ('frmxtgl_czygl', 'VSFlexGrid1', 1, '编号', 'id', 'id', 0, 2, 0, 0, 0, 0, 1, '编号', 0, 2, 0, 0, 0),
  ('frmxtgl_czygl', 'VSFlexGrid1', 2, '操作员', 'user', '"user"', 1500, 1, 1, 1, 1, 1500, 2, '操作员', 1500, 1, 1, 1500, 1),
  ('frmxtgl_czygl', 'VSFlexGrid1', 3, '口令', 'password', '', 1200, 0, 1, 0, 0, 1200, 3, '口令', 1200, 0, 0, 1200, 0),
  ('frmxtgl_czygl', 'VSFlexGrid1', 4, '姓名', 'xm', 'xm', 1500, 1, 1, 1, 1, 1500, 4, '姓名', 1500, 1, 1, 1500, 1),
  ('frmxtgl_czygl', 'VSFlexGrid1', 5, '备注', 'bz', 'bz', 3000, 1, 1, 1, 1, 3000, 5, '备注', 3000, 1, 1, 3000, 1);
