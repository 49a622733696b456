-- The totals "F_REGU4" of model 310 (boxes 68 to 74 and 79 to 81), all of
-- DEC_310; box 81 is the carry-forward of earlier periods. The header and
-- buttons are those of "F_ACT2".
INSERT INTO PANTALLAS VALUES ('F_REGU4', 'Liquidación', 'Likidazioa');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_REGU4', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_ACT2' AND (CONTROL = 'Cmd' OR (CONTROL = 'Lbl' AND INDICE <= 6));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_REGU4', 'fra', 0, 'Liquidación', 'Likidazioa'),
  ('F_REGU4', 'Lbl', 11, 'Total de ingresos a cuenta de las actividades', 'Jardueren konturako sarrerak guztira'),
  ('F_REGU4', 'Lbl', 12, 'IVA devengado: adquisiciones intracomunitarias de bienes', 'Sortutako BEZa: ondasunen erkidego barruko eskuraketak'),
  ('F_REGU4', 'Lbl', 13, 'IVA devengado: transmisión de activos fijos', 'Sortutako BEZa: aktibo finkoen eskualdaketa'),
  ('F_REGU4', 'Lbl', 14, 'IVA devengado: inversión del sujeto pasivo', 'Sortutako BEZa: subjektu pasiboaren inbertsioa'),
  ('F_REGU4', 'Lbl', 15, 'Total IVA devengado en régimen simplificado', 'Araubide erraztuan sortutako BEZa guztira'),
  ('F_REGU4', 'Lbl', 16, 'IVA deducible: adquisición o importación de activos fijos', 'BEZ kengarria: aktibo finkoen eskuraketa edo inportazioa'),
  ('F_REGU4', 'Lbl', 17, 'Resultado del régimen simplificado', 'Araubide erraztuaren emaitza'),
  ('F_REGU4', 'Lbl', 18, 'Resultado del régimen general', 'Araubide orokorraren emaitza'),
  ('F_REGU4', 'Lbl', 19, 'Entregas intracomunitarias', 'Erkidego barruko emateak'),
  ('F_REGU4', 'Lbl', 20, 'Cuotas a compensar de periodos anteriores', 'Aurreko aldietako konpentsatzeko kuotak');
WITH n(i) AS (VALUES (68), (69), (70), (71), (72), (73), (74), (79), (80), (81))
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_REGU4', 'lblCte', i, i, i FROM n;
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_REGU4', CONTROL, INDICE, OBJETO, CAMPO FROM PANTALLA_CAMPOS
  WHERE PANTALLA = 'F_ACT2' AND CONTROL = 'lblDat';
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_REGU4', 'txt', 0, 'DEC_310', 'TOT_INGR_CTA'),
  ('F_REGU4', 'txt', 1, 'DEC_310', 'IVA_DEV_ADQ_INT'),
  ('F_REGU4', 'txt', 2, 'DEC_310', 'IVA_DEV_TRANS_ACT'),
  ('F_REGU4', 'txt', 3, 'DEC_310', 'IVA_DEV_ISP'),
  ('F_REGU4', 'txt', 4, 'DEC_310', 'TOT_IVA_DEV_SIMP'),
  ('F_REGU4', 'txt', 5, 'DEC_310', 'IVA_DED_ACT_FIJ'),
  ('F_REGU4', 'txt', 6, 'DEC_310', 'RES_REG_SIMPL'),
  ('F_REGU4', 'txt', 7, 'DEC_310', 'CUOTA_RES_REG_GEN'),
  ('F_REGU4', 'txt', 8, 'DEC_310', 'ENT_INTRA'),
  ('F_REGU4', 'txt', 9, 'DEC_310', 'CUOTA_COMPENSAR');
