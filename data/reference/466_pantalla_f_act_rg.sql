-- The general-regime part "F_ACT_RG" of model 391 (boxes 108 to 115), all of
-- DEC_391: the accrued VAT of the general regime, the VAT deductible on
-- domestic operations, imports, intra-Community acquisitions and the
-- regularisation of capital goods, and the general regime's result. The
-- manual-quota box chk(0) is bound to ACT_RG_MANUAL ("S" ticked, "N"
-- cleared). The header and buttons are those of "F_ACT4".
INSERT INTO PANTALLAS VALUES ('F_ACT_RG', 'Actividades en régimen general (resumen anual)', 'Araubide orokorreko jarduerak (urteko laburpena)');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_ACT_RG', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_ACT4' AND (CONTROL = 'Cmd' OR (CONTROL = 'Lbl' AND INDICE <= 6));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_ACT_RG', 'fra', 0, 'Régimen general', 'Araubide orokorra'),
  ('F_ACT_RG', 'Lbl', 11, 'Base imponible', 'Zerga-oinarria'),
  ('F_ACT_RG', 'Lbl', 12, 'Tipo %', 'Tasa %'),
  ('F_ACT_RG', 'Lbl', 13, 'Cuota', 'Kuota'),
  ('F_ACT_RG', 'Lbl', 14, 'IVA devengado', 'Sortutako BEZa'),
  ('F_ACT_RG', 'Lbl', 15, 'IVA deducible', 'BEZ kengarria'),
  ('F_ACT_RG', 'Lbl', 16, 'Por cuotas soportadas en operaciones interiores', 'Barne-eragiketetan jasandako kuotengatik'),
  ('F_ACT_RG', 'Lbl', 17, 'Por cuotas satisfechas en importaciones', 'Inportazioetan ordaindutako kuotengatik'),
  ('F_ACT_RG', 'Lbl', 18, 'En adquisiciones intracomunitarias', 'Erkidego barruko eskuraketetan'),
  ('F_ACT_RG', 'Lbl', 19, 'Regularización de bienes de inversión', 'Inbertsio-ondasunen erregularizazioa'),
  ('F_ACT_RG', 'Lbl', 20, 'Resultado del régimen general', 'Araubide orokorraren emaitza'),
  ('F_ACT_RG', 'chk', 0, 'Introducir la cuota devengada a mano', 'Sortutako kuota eskuz sartu');
WITH n(i) AS (VALUES (108), (109), (110), (111), (112), (113), (114), (115))
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_ACT_RG', 'lblCte', i, i, i FROM n;
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_ACT_RG', CONTROL, INDICE, OBJETO, CAMPO FROM PANTALLA_CAMPOS
  WHERE PANTALLA = 'F_ACT4' AND CONTROL = 'lblDat';
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_ACT_RG', 'txt', 0, 'DEC_391', 'BASE_IVA_DEVENGADO'),
  ('F_ACT_RG', 'txt', 1, 'DEC_391', 'TIPO_IVA_DEVENGADO'),
  ('F_ACT_RG', 'txt', 2, 'DEC_391', 'CUOTA_IVA_DEVENGADO'),
  ('F_ACT_RG', 'txt', 3, 'DEC_391', 'IVA_DED_OPER_INT'),
  ('F_ACT_RG', 'txt', 4, 'DEC_391', 'IVA_DED_IMPORT'),
  ('F_ACT_RG', 'txt', 5, 'DEC_391', 'IVA_DED_ADQ_INT'),
  ('F_ACT_RG', 'txt', 6, 'DEC_391', 'IVA_DED_RG_REG_INV'),
  ('F_ACT_RG', 'txt', 7, 'DEC_391', 'RESULTADO_REG_GEN'),
  ('F_ACT_RG', 'chk', 0, 'DEC_391', 'ACT_RG_MANUAL');
