-- The adjustments page "F_REGU1" of the annual summary, model 390, all of
-- DEC_390: the territorial table (boxes 38 to 49, volume of operations and
-- percentage by administration) and the quota column (boxes 50 to 55). The
-- header and buttons are those of "F_DEVEN". lblCte(n) shows the box number
-- of txt(n); lblPor(n) is the "%" after a percentage box.
INSERT INTO PANTALLAS VALUES ('F_REGU1', 'Ajustes del resumen anual', 'Urteko laburpenaren doikuntzak');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_REGU1', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_DEVEN' AND (CONTROL = 'Cmd' OR (CONTROL = 'Lbl' AND INDICE <= 6));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_REGU1', 'fra', 0, 'Ajustes', 'Doikuntzak'),
  ('F_REGU1', 'Lbl', 10, 'Tributación por razón del territorio', 'Lurraldearen araberako tributazioa'),
  ('F_REGU1', 'Lbl', 11, 'Sólo para sujetos pasivos que tributen a varias Administraciones',
   'Administrazio batean baino gehiagotan tributatzen duten subjektu pasiboentzat bakarrik'),
  ('F_REGU1', 'Lbl', 12, 'Administración', 'Administrazioa'),
  ('F_REGU1', 'Lbl', 13, 'Volumen de operaciones', 'Eragiketen bolumena'),
  ('F_REGU1', 'Lbl', 14, 'Porcentaje', 'Ehunekoa'),
  ('F_REGU1', 'Lbl', 15, 'Territorio común', 'Lurralde erkidea'),
  ('F_REGU1', 'Lbl', 16, 'Surtena', 'Surtena'),
  ('F_REGU1', 'Lbl', 17, 'Marbelia', 'Marbelia'),
  ('F_REGU1', 'Lbl', 18, 'Venzaro', 'Venzaro'),
  ('F_REGU1', 'Lbl', 19, 'Tolvesa', 'Tolvesa'),
  ('F_REGU1', 'Lbl', 20, 'Total', 'Guztira'),
  ('F_REGU1', 'Lbl', 21, 'Diferencia entre cuota devengada y deducible', 'Sortutako kuotaren eta kengarriaren arteko aldea'),
  ('F_REGU1', 'Lbl', 22, 'Cuota atribuible a Venzaro', 'Venzarori egotz dakiokeen kuota'),
  ('F_REGU1', 'Lbl', 23, 'Cuotas a compensar de ejercicios anteriores', 'Aurreko ekitaldietako konpentsatzeko kuotak'),
  ('F_REGU1', 'Lbl', 24, 'Diferencia', 'Aldea'),
  ('F_REGU1', 'Lbl', 25, 'Ingresos efectuados a la O.V.D.', 'O.V.D.ri egindako sarrerak'),
  ('F_REGU1', 'Lbl', 26, 'Devoluciones efectuadas por la O.V.D.', 'O.V.D.k egindako itzulketak'),
  ('F_REGU1', 'lblCte', 12, '38', '38'), ('F_REGU1', 'lblCte', 5, '39', '39'),
  ('F_REGU1', 'lblCte', 13, '40', '40'), ('F_REGU1', 'lblCte', 2, '41', '41'),
  ('F_REGU1', 'lblCte', 14, '42', '42'), ('F_REGU1', 'lblCte', 3, '43', '43'),
  ('F_REGU1', 'lblCte', 15, '44', '44'), ('F_REGU1', 'lblCte', 4, '45', '45'),
  ('F_REGU1', 'lblCte', 16, '46', '46'), ('F_REGU1', 'lblCte', 0, '47', '47'),
  ('F_REGU1', 'lblCte', 17, '48', '48'), ('F_REGU1', 'lblCte', 11, '49', '49'),
  ('F_REGU1', 'lblCte', 1, '50', '50'), ('F_REGU1', 'lblCte', 6, '51', '51'),
  ('F_REGU1', 'lblCte', 7, '52', '52'), ('F_REGU1', 'lblCte', 8, '53', '53'),
  ('F_REGU1', 'lblCte', 9, '54', '54'), ('F_REGU1', 'lblCte', 10, '55', '55');
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 5)
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_REGU1', 'lblPor', i, '%', '%' FROM n;
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_REGU1', CONTROL, INDICE, OBJETO, CAMPO FROM PANTALLA_CAMPOS
  WHERE PANTALLA = 'F_DEVEN' AND CONTROL = 'LblDat';
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_REGU1', 'txt', 12, 'DEC_390', 'VOL_OPER_COM'),
  ('F_REGU1', 'txt', 5, 'DEC_390', 'POR_COM'),
  ('F_REGU1', 'txt', 13, 'DEC_390', 'VOL_OPER_SUR'),
  ('F_REGU1', 'txt', 2, 'DEC_390', 'POR_SUR'),
  ('F_REGU1', 'txt', 14, 'DEC_390', 'VOL_OPER_MAR'),
  ('F_REGU1', 'txt', 3, 'DEC_390', 'POR_MAR'),
  ('F_REGU1', 'txt', 15, 'DEC_390', 'VOL_OPER_VNZ'),
  ('F_REGU1', 'txt', 4, 'DEC_390', 'POR_VNZ'),
  ('F_REGU1', 'txt', 16, 'DEC_390', 'VOL_OPER_TOL'),
  ('F_REGU1', 'txt', 0, 'DEC_390', 'POR_TOL'),
  ('F_REGU1', 'txt', 17, 'DEC_390', 'VOL_OPER_TT'),
  ('F_REGU1', 'txt', 11, 'DEC_390', 'POR_TOT'),
  ('F_REGU1', 'txt', 1, 'DEC_390', 'ID_DIF'),
  ('F_REGU1', 'txt', 6, 'DEC_390', 'CTA_VNZR'),
  ('F_REGU1', 'txt', 7, 'DEC_390', 'CTA_COMP'),
  ('F_REGU1', 'txt', 8, 'DEC_390', 'CTA_DIF'),
  ('F_REGU1', 'txt', 9, 'DEC_390', 'ING_OVD'),
  ('F_REGU1', 'txt', 10, 'DEC_390', 'DEV_OVD');
