-- The special-operations page "F_OPERESP" of the annual summary, model 390,
-- all of DEC_390: boxes 103 to 117 in one column, captions Lbl(11) to
-- Lbl(25), box numbers lblCte(1) to lblCte(15). Box 110 is txt(0) and box
-- 111, the total, txt(8). The header and buttons are those of "F_DEVEN".
INSERT INTO PANTALLAS VALUES ('F_OPERESP', 'Operaciones específicas', 'Eragiketa espezifikoak');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_OPERESP', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_DEVEN' AND (CONTROL = 'Cmd' OR (CONTROL = 'Lbl' AND INDICE <= 6));
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 15)
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_OPERESP', 'lblCte', i, 102 + i, 102 + i FROM n;
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_OPERESP', 'fra', 0, 'Operaciones específicas', 'Eragiketa espezifikoak'),
  ('F_OPERESP', 'Lbl', 11, 'Entregas intracomunitarias', 'Erkidegoaren barruko emateak'),
  ('F_OPERESP', 'Lbl', 12, 'Exportaciones en régimen de viajeros', 'Bidaiarien araubideko esportazioak'),
  ('F_OPERESP', 'Lbl', 13, 'Exportaciones definitivas', 'Behin betiko esportazioak'),
  ('F_OPERESP', 'Lbl', 14, 'Envíos definitivos a territorios excluidos del ámbito armonizado del impuesto',
   'Zergaren eremu harmonizatutik kanpoko lurraldeetarako behin betiko bidalketak'),
  ('F_OPERESP', 'Lbl', 15, 'Entregas a zonas exentas', 'Eremu salbuetsietarako emateak'),
  ('F_OPERESP', 'Lbl', 16, 'Otras operaciones no sujetas o exentas con derecho a deducción',
   'Kenkari-eskubidea duten beste eragiketa ez-lotu edo salbuetsiak'),
  ('F_OPERESP', 'Lbl', 17, 'Otras operaciones no sujetas o exentas sin derecho a deducción',
   'Kenkari-eskubiderik gabeko beste eragiketa ez-lotu edo salbuetsiak'),
  ('F_OPERESP', 'Lbl', 18, 'Operaciones con inversión del sujeto pasivo no incluidas en la declaración',
   'Aitorpenean sartu gabeko subjektu pasiboaren inbertsioko eragiketak'),
  ('F_OPERESP', 'Lbl', 19, 'Total', 'Guztira'),
  ('F_OPERESP', 'Lbl', 20, 'Operaciones en régimen especial de la agricultura, ganadería y pesca',
   'Nekazaritza, abeltzaintza eta arrantzaren araubide bereziko eragiketak'),
  ('F_OPERESP', 'Lbl', 21, 'Operaciones en régimen especial del recargo de equivalencia',
   'Baliokidetasun-errekarguaren araubide bereziko eragiketak'),
  ('F_OPERESP', 'Lbl', 22, 'Subvenciones de explotación', 'Ustiapen-dirulaguntzak'),
  ('F_OPERESP', 'Lbl', 23, 'Subvenciones de capital recibidas en el ejercicio', 'Ekitaldian jasotako kapital-dirulaguntzak'),
  ('F_OPERESP', 'Lbl', 24, 'Subvenciones de capital imputadas al ejercicio', 'Ekitaldiari egotzitako kapital-dirulaguntzak'),
  ('F_OPERESP', 'Lbl', 25, 'Subvenciones para financiar bienes o servicios determinados',
   'Ondasun edo zerbitzu jakin batzuk finantzatzeko dirulaguntzak');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_OPERESP', CONTROL, INDICE, OBJETO, CAMPO FROM PANTALLA_CAMPOS
  WHERE PANTALLA = 'F_DEVEN' AND CONTROL = 'LblDat';
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_OPERESP', 'txt', 1, 'DEC_390', 'OE_ENT_INT'),
  ('F_OPERESP', 'txt', 2, 'DEC_390', 'OE_EXP_VIA'),
  ('F_OPERESP', 'txt', 3, 'DEC_390', 'OE_EXP_DEF'),
  ('F_OPERESP', 'txt', 4, 'DEC_390', 'OE_ENV_DEF'),
  ('F_OPERESP', 'txt', 5, 'DEC_390', 'OE_ZON_EXE'),
  ('F_OPERESP', 'txt', 6, 'DEC_390', 'OE_EXE_CD'),
  ('F_OPERESP', 'txt', 7, 'DEC_390', 'OE_EXE_SD'),
  ('F_OPERESP', 'txt', 0, 'DEC_390', 'OE_ISP'),
  ('F_OPERESP', 'txt', 8, 'DEC_390', 'OE_TOT'),
  ('F_OPERESP', 'txt', 9, 'DEC_390', 'OE_REAGP'),
  ('F_OPERESP', 'txt', 10, 'DEC_390', 'OE_RE'),
  ('F_OPERESP', 'txt', 11, 'DEC_390', 'OE_SUB_EXP'),
  ('F_OPERESP', 'txt', 12, 'DEC_390', 'OE_SUB_CAP'),
  ('F_OPERESP', 'txt', 13, 'DEC_390', 'OE_SUB_IMP'),
  ('F_OPERESP', 'txt', 14, 'DEC_390', 'OE_SUB_FIN');
