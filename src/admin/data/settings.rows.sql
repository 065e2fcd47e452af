-- A new database is not live yet; 4 and 2 decimals are what the login assumes
-- without a row.
INSERT INTO xtglb (qybz, jews, xsws, tx, txts, syrq, dwmc, dwdz, lxr, lxrdh, bz, sfdy)
  VALUES (0, 4, 2, 0, 0, NULL, '', '', '', '', '', 0);
