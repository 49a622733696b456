-- The invoice-series page "F_LIBFAC", the last page of the annual returns
-- of both regimes (models 390 and 391), all of FACTURAS: the issued
-- invoices in fra(0), row r the boxes txt(3r-2) (series), txt(3r-1) (first
-- number) and txt(3r) (last number); the received ones in fra(1), row r
-- txt(3r+47) to txt(3r+49). lblNum(n) numbers the rows (1 to 12 issued, 13
-- to 24 received). The "no invoices" box chk(0) is bound to no field. The
-- header and buttons are those of "F_DEVEN", with the declarant's main
-- activity (lbl(15), LblDat(7) and LblDat(0)), shown on model 391 only.
INSERT INTO PANTALLAS VALUES ('F_LIBFAC', 'Series de facturas', 'Faktura-sailak');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_LIBFAC', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_DEVEN' AND (CONTROL = 'Cmd' OR (CONTROL = 'Lbl' AND INDICE <= 6));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_LIBFAC', 'lbl', 15, 'Actividad principal:', 'Jarduera nagusia:'),
  ('F_LIBFAC', 'fra', 0, 'Facturas emitidas', 'Jaulkitako fakturak'),
  ('F_LIBFAC', 'fra', 1, 'Facturas recibidas', 'Jasotako fakturak'),
  ('F_LIBFAC', 'Lbl', 20, 'Serie', 'Saila'),
  ('F_LIBFAC', 'Lbl', 21, 'Primer número', 'Lehen zenbakia'),
  ('F_LIBFAC', 'Lbl', 22, 'Último número', 'Azken zenbakia'),
  ('F_LIBFAC', 'Lbl', 23, 'Serie', 'Saila'),
  ('F_LIBFAC', 'Lbl', 24, 'Primer número', 'Lehen zenbakia'),
  ('F_LIBFAC', 'Lbl', 25, 'Último número', 'Azken zenbakia'),
  ('F_LIBFAC', 'chk', 0, 'No ha expedido ni recibido facturas', 'Ez du fakturarik egin ez jaso'),
  ('F_LIBFAC', 'lblAviso', 0,
   'Si tiene más de doce series, indique en la última fila la serie RESTOFAC, como primer número el 1 y como último el número de facturas que quedan por declarar.',
   'Hamabi sail baino gehiago badituzu, adierazi azken errenkadan RESTOFAC saila, lehen zenbaki gisa 1 eta azken zenbaki gisa aitortzeko geratzen diren fakturen kopurua.');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 24)
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_LIBFAC', 'lblNum', i, (i - 1) % 12 + 1, (i - 1) % 12 + 1 FROM n;
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_LIBFAC', CONTROL, INDICE, OBJETO, CAMPO FROM PANTALLA_CAMPOS
  WHERE PANTALLA = 'F_DEVEN' AND CONTROL = 'LblDat';
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_LIBFAC', 'LblDat', 7, 'DECLARANTE', 'ACT_EPI'),
  ('F_LIBFAC', 'LblDat', 0, 'DECLARANTE', 'ACT_DES');
WITH RECURSIVE
  fila(r) AS (SELECT 1 UNION ALL SELECT r + 1 FROM fila WHERE r < 12),
  lado(prefijo, base) AS (VALUES ('EMI', -2), ('REC', 47)),
  parte(nombre, desplazamiento) AS (VALUES ('SERIE', 0), ('INICIO', 1), ('FIN', 2))
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_LIBFAC', 'txt', 3 * r + base + desplazamiento, 'FACTURAS',
         prefijo || '_' || nombre || '_' || printf('%02d', r)
  FROM lado, fila, parte ORDER BY base, r, desplazamiento;
