-- The pro-rata list's grid (screen "F_PRORRATA_LISTA"): its row object and
-- its list definition.

-- The grid's row object "LST_PRORRATA": one pro-rata line as the list
-- shows it (line number, activity code, remarks, total and deductible
-- amounts, type, percentage), then the return's key, hidden. Its captions
-- are the column titles.
INSERT INTO MAESTRO_OBJETOS VALUES ('LST_PRORRATA', 13, 0, 'Lista de prorratas', 'Hainbanatzeen zerrenda');
INSERT INTO OBJETOS (OBJETO, CAMPO, ORDEN, TIPO, DECIMALES, CASILLA, CODIGO, ATRIBUTO, LONGITUD, TXT_CAS, TXT_EUS) VALUES
  ('LST_PRORRATA', 'ORDEN', 1, 'ENTERO', 0, 0, 8601, '', 2, 'Nº', 'Zk.'),
  ('LST_PRORRATA', 'CNAE', 2, 'TEXTO', 0, 0, 8602, '', 7, 'CNAE', 'EJSN'),
  ('LST_PRORRATA', 'OBS', 3, 'TEXTO', 0, 0, 8603, '', 30, 'Observaciones', 'Oharrak'),
  ('LST_PRORRATA', 'IMP_TOT', 4, 'IMPORTE', 2, 0, 8604, '', 21, 'Importe total', 'Zenbateko osoa'),
  ('LST_PRORRATA', 'IMP_DED', 5, 'IMPORTE', 2, 0, 8605, '', 21, 'Deducible', 'Kengarria'),
  ('LST_PRORRATA', 'TIPO', 6, 'TEXTO', 0, 0, 8606, '', 1, 'Tipo', 'Mota'),
  ('LST_PRORRATA', 'PORC', 7, 'PORCENTAJE', 3, 0, 8607, '', 7, '%', '%'),
  ('LST_PRORRATA', 'NIF', 8, 'TEXTO', 0, 0, 8608, '', 9, 'NIF', 'IFZ'),
  ('LST_PRORRATA', 'EJERCICIO', 9, 'ENTERO', 0, 0, 8609, '', 4, 'Ejercicio', 'Ekitaldia'),
  ('LST_PRORRATA', 'SECUENCIA', 10, 'ENTERO', 0, 0, 8610, '', 5, 'Secuencia', 'Sekuentzia');

-- The list "LIST_PRORRATA" over table PRORRATA: keyed by the return's NIF,
-- year and sequence number and the line's number; the row object's NIF is
-- read from the table's DEC_NIF.
INSERT INTO CONEXIONES VALUES ('LIST_PRORRATA', 'LST_PRORRATA', 'PRORRATA', 1, NULL, NULL);
INSERT INTO CONEXIONES_CAMPOS (CONEXION, ORDEN, OBJETO, CAMPO, COLUMNA, CLAVE, TIPO_COLUMNA) VALUES
  ('LIST_PRORRATA', 1, 'PRORRATA', 'NIF', 'DEC_NIF', 1, 'T'),
  ('LIST_PRORRATA', 2, 'PRORRATA', 'EJERCICIO', 'EJERCICIO', 1, 'T'),
  ('LIST_PRORRATA', 3, 'PRORRATA', 'SECUENCIA', 'SECUENCIA', 1, 'N'),
  ('LIST_PRORRATA', 4, 'PRORRATA', 'PR_ORDEN', 'ORDEN', 1, 'N'),
  ('LIST_PRORRATA', 5, 'LST_PRORRATA', 'NIF', 'DEC_NIF', 0, 'T');
