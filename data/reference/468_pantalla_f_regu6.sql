-- The second totals page "F_REGU6" of model 391 (boxes 116 to 121), all of
-- DEC_391, in the boxes txt(8) to txt(13): the intra-Community deliveries,
-- the total of both regimes' results, the quotas to compensate from
-- earlier years, the difference, and what was paid to and refunded by the
-- tax authority. The header and buttons are those of "F_ACT4".
INSERT INTO PANTALLAS VALUES ('F_REGU6', 'Liquidación del resumen anual', 'Urteko laburpenaren likidazioa');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_REGU6', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_ACT4' AND (CONTROL = 'Cmd' OR (CONTROL = 'Lbl' AND INDICE <= 6));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_REGU6', 'fra', 0, 'Liquidación', 'Likidazioa'),
  ('F_REGU6', 'Lbl', 11, 'Entregas intracomunitarias', 'Erkidego barruko emateak'),
  ('F_REGU6', 'Lbl', 12, 'Total (resultado del régimen simplificado y del régimen general)', 'Guztira (araubide erraztuaren eta orokorraren emaitza)'),
  ('F_REGU6', 'Lbl', 13, 'Cuotas a compensar de ejercicios anteriores', 'Aurreko ekitaldietako konpentsatzeko kuotak'),
  ('F_REGU6', 'Lbl', 14, 'Diferencia', 'Aldea'),
  ('F_REGU6', 'Lbl', 15, 'Ingresos efectuados en la Hacienda', 'Ogasunean egindako sarrerak'),
  ('F_REGU6', 'Lbl', 16, 'Devoluciones efectuadas por la Hacienda', 'Ogasunak egindako itzulketak');
WITH n(i) AS (VALUES (116), (117), (118), (119), (120), (121))
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_REGU6', 'lblCte', i, i, i FROM n;
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_REGU6', CONTROL, INDICE, OBJETO, CAMPO FROM PANTALLA_CAMPOS
  WHERE PANTALLA = 'F_ACT4' AND CONTROL = 'lblDat';
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_REGU6', 'txt', 8, 'DEC_391', 'ENT_INTRA'),
  ('F_REGU6', 'txt', 9, 'DEC_391', 'TOTAL'),
  ('F_REGU6', 'txt', 10, 'DEC_391', 'CUOTA_COMP_EJ_AN_ANT'),
  ('F_REGU6', 'txt', 11, 'DEC_391', 'DIFERENCIA'),
  ('F_REGU6', 'txt', 12, 'DEC_391', 'INGRESOS_EN_ORV'),
  ('F_REGU6', 'txt', 13, 'DEC_391', 'DEVOLUCIONES_DE_ORV');
