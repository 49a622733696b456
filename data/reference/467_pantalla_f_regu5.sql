-- The first totals page "F_REGU5" of model 391 (boxes 99 to 107), all of
-- DEC_391: the sums of the simplified regime's quotas, the further accrued
-- VAT, the total accrued quota, the deductible VAT and the simplified
-- regime's result. The header and buttons are those of "F_ACT4".
INSERT INTO PANTALLAS VALUES ('F_REGU5', 'Liquidación del régimen simplificado', 'Araubide erraztuaren likidazioa');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_REGU5', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_ACT4' AND (CONTROL = 'Cmd' OR (CONTROL = 'Lbl' AND INDICE <= 6));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_REGU5', 'fra', 0, 'Régimen simplificado', 'Araubide erraztua'),
  ('F_REGU5', 'Lbl', 11, 'Suma de cuotas, salvo actividades agrícolas, ganaderas y forestales', 'Kuoten batura, nekazaritza, abeltzaintza eta baso-jarduerak izan ezik'),
  ('F_REGU5', 'Lbl', 12, 'Suma de cuotas de actividades agrícolas, ganaderas y forestales', 'Nekazaritza, abeltzaintza eta baso-jardueren kuoten batura'),
  ('F_REGU5', 'Lbl', 13, 'IVA devengado: adquisiciones intracomunitarias de bienes', 'Sortutako BEZa: ondasunen erkidego barruko eskuraketak'),
  ('F_REGU5', 'Lbl', 14, 'IVA devengado: entregas de activos fijos', 'Sortutako BEZa: aktibo finkoen emateak'),
  ('F_REGU5', 'Lbl', 15, 'IVA devengado: inversión del sujeto pasivo', 'Sortutako BEZa: subjektu pasiboaren inbertsioa'),
  ('F_REGU5', 'Lbl', 16, 'Total cuota devengada', 'Sortutako kuota guztira'),
  ('F_REGU5', 'Lbl', 17, 'IVA deducible: adquisición o importación de activos fijos', 'BEZ kengarria: aktibo finkoen eskuraketa edo inportazioa'),
  ('F_REGU5', 'Lbl', 18, 'IVA deducible: regularización de bienes de inversión', 'BEZ kengarria: inbertsio-ondasunen erregularizazioa'),
  ('F_REGU5', 'Lbl', 19, 'Resultado del régimen simplificado', 'Araubide erraztuaren emaitza');
WITH n(i) AS (VALUES (99), (100), (101), (102), (103), (104), (105), (106), (107))
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_REGU5', 'lblCte', i, i, i FROM n;
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_REGU5', CONTROL, INDICE, OBJETO, CAMPO FROM PANTALLA_CAMPOS
  WHERE PANTALLA = 'F_ACT4' AND CONTROL = 'lblDat';
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_REGU5', 'txt', 0, 'DEC_391', 'SUM_REG_SIMPL_NO_AGR'),
  ('F_REGU5', 'txt', 1, 'DEC_391', 'SUM_REG_SIMPL_AGRIC'),
  ('F_REGU5', 'txt', 2, 'DEC_391', 'IVA_DEV_ADQ_INT'),
  ('F_REGU5', 'txt', 3, 'DEC_391', 'IVA_DEV_ENT_ACT'),
  ('F_REGU5', 'txt', 4, 'DEC_391', 'IVA_DEV_ISP'),
  ('F_REGU5', 'txt', 5, 'DEC_391', 'TOTAL_CUOTA_DEVENGADA'),
  ('F_REGU5', 'txt', 6, 'DEC_391', 'IVA_DED_ACT_FIJ'),
  ('F_REGU5', 'txt', 7, 'DEC_391', 'IVA_DED_REG_INV'),
  ('F_REGU5', 'txt', 8, 'DEC_391', 'RESULTADO_REG_SIMPL');
