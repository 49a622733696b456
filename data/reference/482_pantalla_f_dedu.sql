-- The deductible-tax page "F_DEDU" (boxes 23 to 28) and "F_DEDU_390", the
-- same page on the annual return's object DEC_390. The header and buttons
-- are those of "F_DEVEN".
INSERT INTO PANTALLAS VALUES ('F_DEDU', 'IVA deducible', 'BEZ kengarria');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_DEDU', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_DEVEN' AND (CONTROL = 'Cmd' OR (CONTROL = 'Lbl' AND INDICE <= 6));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_DEDU', 'fra', 0, 'IVA deducible', 'BEZ kengarria'),
  ('F_DEDU', 'Lbl', 11, 'Por cuotas soportadas en operaciones interiores', 'Barne-eragiketetan jasandako kuotengatik'),
  ('F_DEDU', 'Lbl', 12, 'Por cuotas satisfechas en importaciones', 'Inportazioetan ordaindutako kuotengatik'),
  ('F_DEDU', 'Lbl', 13, 'En adquisiciones intracomunitarias', 'Erkidego barruko eskuraketetan'),
  ('F_DEDU', 'Lbl', 14, 'Compensaciones del régimen especial de agricultura, ganadería y pesca',
   'Nekazaritza, abeltzaintza eta arrantzako araubide bereziko konpentsazioak'),
  ('F_DEDU', 'Lbl', 15, 'Regularización de bienes de inversión', 'Inbertsio-ondasunen erregularizazioa'),
  ('F_DEDU', 'Lbl', 16, 'Total a deducir', 'Kentzeko guztira'),
  ('F_DEDU', 'lblCte', 1, '23', '23'),
  ('F_DEDU', 'lblCte', 2, '24', '24'),
  ('F_DEDU', 'lblCte', 3, '25', '25'),
  ('F_DEDU', 'lblCte', 4, '26', '26'),
  ('F_DEDU', 'lblCte', 5, '27', '27'),
  ('F_DEDU', 'lblCte', 6, '28', '28');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_DEDU', CONTROL, INDICE, OBJETO, CAMPO FROM PANTALLA_CAMPOS
  WHERE PANTALLA = 'F_DEVEN' AND CONTROL = 'LblDat';
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_DEDU', 'txt', 1, 'DECLARACION', 'ID_INT'),
  ('F_DEDU', 'txt', 2, 'DECLARACION', 'ID_IMP'),
  ('F_DEDU', 'txt', 3, 'DECLARACION', 'ID_AI'),
  ('F_DEDU', 'txt', 4, 'DECLARACION', 'ID_REAGP'),
  ('F_DEDU', 'txt', 5, 'DECLARACION', 'ID_RI'),
  ('F_DEDU', 'txt', 6, 'DECLARACION', 'ID_TOT');

INSERT INTO PANTALLAS VALUES ('F_DEDU_390', 'IVA deducible (resumen anual)', 'BEZ kengarria (urteko laburpena)');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_DEDU_390', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS WHERE PANTALLA = 'F_DEDU';
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_DEDU_390', CONTROL, INDICE, CASE WHEN CONTROL = 'txt' THEN 'DEC_390' ELSE OBJETO END, CAMPO
  FROM PANTALLA_CAMPOS WHERE PANTALLA = 'F_DEDU';
