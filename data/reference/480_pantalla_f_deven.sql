-- The accrued-tax page "F_DEVEN" of the periodic returns, and "F_DEVEN_390",
-- the same page on the annual return's object DEC_390. Also the texts that
-- every return page shares: the header (declarant and return) and the five
-- buttons, which the other pages' screens copy from "F_DEVEN". The page
-- writes the period's description into LblDat(4) itself.
-- The manual-quota box chk(0) is bound to DECLARACION.DEVEN_MANUAL on both
-- screens: the page reads the mark from DECLARACION on every model.
INSERT INTO PANTALLAS VALUES ('F_DEVEN', 'IVA devengado', 'BEZ sortua');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_DEVEN', 'Lbl', 1, 'NIF:', 'IFZ:'),
  ('F_DEVEN', 'Lbl', 2, 'Declarante:', 'Aitortzailea:'),
  ('F_DEVEN', 'Lbl', 3, 'Situación tributaria:', 'Zerga-egoera:'),
  ('F_DEVEN', 'Lbl', 4, 'Periodo:', 'Aldia:'),
  ('F_DEVEN', 'Lbl', 5, 'Desde:', 'Hasiera:'),
  ('F_DEVEN', 'Lbl', 6, 'Hasta:', 'Amaiera:'),
  ('F_DEVEN', 'Cmd', 0, '&Aceptar', '&Onartu'),
  ('F_DEVEN', 'Cmd', 1, '&Cancelar', '&Utzi'),
  ('F_DEVEN', 'Cmd', 2, 'A&nterior', '&Aurrekoa'),
  ('F_DEVEN', 'Cmd', 3, '&Siguiente', '&Hurrengoa'),
  ('F_DEVEN', 'Cmd', 4, 'Ay&uda', '&Laguntza'),
  ('F_DEVEN', 'fra', 0, 'IVA devengado', 'BEZ sortua'),
  ('F_DEVEN', 'Lbl', 10, 'Base imponible', 'Zerga-oinarria'),
  ('F_DEVEN', 'Lbl', 11, 'Tipo', 'Tasa'),
  ('F_DEVEN', 'Lbl', 12, 'Cuota', 'Kuota'),
  ('F_DEVEN', 'Lbl', 13, 'Régimen general', 'Araubide orokorra'),
  ('F_DEVEN', 'Lbl', 14, 'Recargo de equivalencia', 'Baliokidetasun-errekargua'),
  ('F_DEVEN', 'Lbl', 15, 'Adquisiciones intracomunitarias', 'Erkidego barruko eskuraketak'),
  ('F_DEVEN', 'Lbl', 16, 'Inversión del sujeto pasivo', 'Subjektu pasiboaren inbertsioa'),
  ('F_DEVEN', 'Lbl', 17, 'Modificación de bases y cuotas', 'Oinarrien eta kuoten aldaketa'),
  ('F_DEVEN', 'Lbl', 18, 'Total cuota devengada', 'Sortutako kuota guztira'),
  ('F_DEVEN', 'Lbl', 19, 'Las cuotas se calculan a partir de las bases imponibles al salir de cada casilla.',
   'Kuotak zerga-oinarrietatik kalkulatzen dira lauki bakoitzetik irtetean.'),
  ('F_DEVEN', 'chk', 0, 'Introducir las cuotas manualmente', 'Kuotak eskuz sartu'),
  ('F_DEVEN', 'lblTipo', 1, '4%', '% 4'),
  ('F_DEVEN', 'lblTipo', 2, '7%', '% 7'),
  ('F_DEVEN', 'lblTipo', 3, '16%', '% 16'),
  ('F_DEVEN', 'lblTipo', 4, '0,5%', '% 0,5'),
  ('F_DEVEN', 'lblTipo', 5, '1%', '% 1'),
  ('F_DEVEN', 'lblTipo', 6, '4%', '% 4'),
  ('F_DEVEN', 'lblTipo', 7, '1,75%', '% 1,75');
-- The box numbers 02 to 22.
WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 22)
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_DEVEN', 'lblCte', i, printf('%02d', i), printf('%02d', i) FROM n;
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_DEVEN', 'LblDat', 1, 'DECLARANTE', 'NIF'),
  ('F_DEVEN', 'LblDat', 2, 'DECLARANTE', 'NOMBRE'),
  ('F_DEVEN', 'LblDat', 5, 'DECLARACION', 'FEC_INI'),
  ('F_DEVEN', 'LblDat', 6, 'DECLARACION', 'FEC_FIN'),
  ('F_DEVEN', 'txt', 1, 'DECLARACION', 'RG_BI4'),
  ('F_DEVEN', 'txt', 2, 'DECLARACION', 'RG_CT4'),
  ('F_DEVEN', 'txt', 3, 'DECLARACION', 'RG_BI7'),
  ('F_DEVEN', 'txt', 4, 'DECLARACION', 'RG_CT7'),
  ('F_DEVEN', 'txt', 5, 'DECLARACION', 'RG_BI16'),
  ('F_DEVEN', 'txt', 6, 'DECLARACION', 'RG_CT16'),
  ('F_DEVEN', 'txt', 9, 'DECLARACION', 'RE_BI05'),
  ('F_DEVEN', 'txt', 10, 'DECLARACION', 'RE_CT05'),
  ('F_DEVEN', 'txt', 11, 'DECLARACION', 'RE_BI1'),
  ('F_DEVEN', 'txt', 12, 'DECLARACION', 'RE_CT1'),
  ('F_DEVEN', 'txt', 13, 'DECLARACION', 'RE_BI4'),
  ('F_DEVEN', 'txt', 14, 'DECLARACION', 'RE_CT4'),
  ('F_DEVEN', 'txt', 19, 'DECLARACION', 'RE_BI175'),
  ('F_DEVEN', 'txt', 20, 'DECLARACION', 'RE_CT175'),
  ('F_DEVEN', 'txt', 15, 'DECLARACION', 'AI_BI'),
  ('F_DEVEN', 'txt', 16, 'DECLARACION', 'AI_CT'),
  ('F_DEVEN', 'txt', 8, 'DECLARACION', 'ISP_BI'),
  ('F_DEVEN', 'txt', 18, 'DECLARACION', 'ISP_CT'),
  ('F_DEVEN', 'txt', 21, 'DECLARACION', 'MOD_BI'),
  ('F_DEVEN', 'txt', 22, 'DECLARACION', 'MOD_CT'),
  ('F_DEVEN', 'txt', 17, 'DECLARACION', 'TOT_CT'),
  ('F_DEVEN', 'chk', 0, 'DECLARACION', 'DEVEN_MANUAL');

INSERT INTO PANTALLAS VALUES ('F_DEVEN_390', 'IVA devengado (resumen anual)', 'BEZ sortua (urteko laburpena)');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_DEVEN_390', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS WHERE PANTALLA = 'F_DEVEN';
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_DEVEN_390', CONTROL, INDICE, CASE WHEN CONTROL = 'txt' THEN 'DEC_390' ELSE OBJETO END, CAMPO
  FROM PANTALLA_CAMPOS WHERE PANTALLA = 'F_DEVEN';
