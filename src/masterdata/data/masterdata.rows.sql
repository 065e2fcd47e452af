-- The cash account; the data initialisation re-creates it with the same values.
INSERT INTO yhzhb (id, yhbh, yhmc, yhzh, yhye, bz) VALUES (1, 'YH0001', '现金', NULL, 0, NULL);

-- The walk-in customer of retail sales and its category; neither can be
-- edited or deleted, and the data initialisation keeps both.
INSERT INTO wldwb_lb (dwlx, nkey, ntext, pysz, nexpanded) VALUES (2, 'key0001', '零散客户', 'LSKH', 0);
INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, pysz, tybz, qkje, flje)
  VALUES (2, 'key0001', 'lskh', '零散客户', 'LSKH', 0, 0, 0);
