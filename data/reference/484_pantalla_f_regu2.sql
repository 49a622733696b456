-- The adjustments page "F_REGU2" of the quarterly return (boxes 29 to 36),
-- all of DECLARACION. The header and buttons are those of "F_DEVEN".
INSERT INTO PANTALLAS VALUES ('F_REGU2', 'Ajustes de la liquidación', 'Likidazioaren doikuntzak');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_REGU2', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_DEVEN' AND (CONTROL = 'Cmd' OR (CONTROL = 'Lbl' AND INDICE <= 6));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_REGU2', 'fra', 0, 'Ajustes', 'Doikuntzak'),
  ('F_REGU2', 'Lbl', 11, 'Diferencia entre cuota devengada y deducible', 'Sortutako kuotaren eta kengarriaren arteko aldea'),
  ('F_REGU2', 'Lbl', 12, 'Porcentaje de tributación en Venzaro', 'Venzaroko tributazio-ehunekoa'),
  ('F_REGU2', 'Lbl', 13, 'Cuota atribuible a Venzaro', 'Venzarori egotz dakiokeen kuota'),
  ('F_REGU2', 'Lbl', 14, 'Cuotas a compensar de periodos anteriores', 'Aurreko aldietako konpentsatzeko kuotak'),
  ('F_REGU2', 'Lbl', 15, 'Exportaciones y operaciones asimiladas', 'Esportazioak eta antzeko eragiketak'),
  ('F_REGU2', 'Lbl', 16, 'Entregas intracomunitarias', 'Erkidego barruko emateak'),
  ('F_REGU2', 'Lbl', 17, 'Operaciones sujetas con derecho a devolución', 'Itzultzeko eskubidea duten eragiketa lotuak'),
  ('F_REGU2', 'Lbl', 18, 'Operaciones no sujetas o con inversión del sujeto pasivo con derecho a devolución',
   'Itzultzeko eskubidea duten eragiketa ez-lotuak edo subjektu pasiboaren inbertsiokoak');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8)
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_REGU2', 'lblCte', i, printf('%02d', i + 28), printf('%02d', i + 28) FROM n;
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_REGU2', CONTROL, INDICE, OBJETO, CAMPO FROM PANTALLA_CAMPOS
  WHERE PANTALLA = 'F_DEVEN' AND CONTROL = 'LblDat';
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_REGU2', 'txt', 1, 'DECLARACION', 'ID_DIF'),
  ('F_REGU2', 'txt', 2, 'DECLARACION', 'POR_VNZ'),
  ('F_REGU2', 'txt', 3, 'DECLARACION', 'CUOTA_VNZ'),
  ('F_REGU2', 'txt', 4, 'DECLARACION', 'CUOTA_COMP'),
  ('F_REGU2', 'txt', 5, 'DECLARACION', 'EXPOR'),
  ('F_REGU2', 'txt', 6, 'DECLARACION', 'ENT_INT'),
  ('F_REGU2', 'txt', 7, 'DECLARACION', 'OPER_SUJ'),
  ('F_REGU2', 'txt', 8, 'DECLARACION', 'OPER_NO_SUJ');
