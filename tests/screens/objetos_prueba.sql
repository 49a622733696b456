-- The fields of the data dictionary that the test screen "F_PRUEBA" binds,
-- as the data dictionary defines them.
CREATE TABLE OBJETOS (
  OBJETO TEXT NOT NULL, CAMPO TEXT NOT NULL, ORDEN INTEGER NOT NULL, TIPO TEXT NOT NULL,
  DECIMALES INTEGER NOT NULL DEFAULT 0, CASILLA INTEGER NOT NULL DEFAULT 0, CODIGO INTEGER NOT NULL,
  ATRIBUTO TEXT NOT NULL DEFAULT '', LONGITUD INTEGER NOT NULL DEFAULT 0, TXT_CAS TEXT NOT NULL,
  TXT_EUS TEXT NOT NULL, PRIMARY KEY (OBJETO, CAMPO));
INSERT INTO OBJETOS VALUES
  ('DECLARANTE', 'NIF', 1, 'TEXTO', 0, 0, 1, '', 9, 'NIF', 'IFZ'),
  ('DECLARANTE', 'NOMBRE', 2, 'TEXTO', 0, 0, 2, '', 60, 'Apellidos y nombre o razón social',
   'Abizenak eta izena edo sozietatearen izena'),
  ('DECLARANTE', 'COD_POS', 11, 'TEXTO', 0, 0, 11, '', 5, 'Código postal', 'Posta kodea'),
  ('DECLARANTE', 'SIT_TRIB_CAS', 22, 'TEXTO', 0, 0, 22, '', 60, 'Situación tributaria', 'Zerga-egoera (gaztelaniaz)'),
  ('DECLARANTE', 'ACT_CL', 25, 'TEXTO', 0, 0, 26, '', 1, 'Sección de la actividad principal',
   'Jarduera nagusiaren atala'),
  ('DECLARACION', 'EJERCICIO', 2, 'ENTERO', 0, 0, 102, '', 4, 'Ejercicio', 'Ekitaldia'),
  ('DECLARACION', 'DEVEN_MANUAL', 13, 'MARCA', 0, 0, 113, '', 1, 'Cuotas devengadas introducidas a mano',
   'Sortutako kuotak eskuz sartuak'),
  ('DECLARACION', 'RG_BI4', 14, 'IMPORTE', 2, 2, 114, 'NO390', 15, 'Régimen general 4 %: base imponible',
   'Araubide orokorra % 4: zerga-oinarria'),
  ('DECLARACION', 'POR_VNZ', 42, 'PORCENTAJE', 2, 30, 142, 'NO390', 6, 'Porcentaje de tributación en Venzaro',
   'Venzaroko tributazio-ehunekoa'),
  ('DECLARACION', 'SIT_TRIB_CAS', 7, 'TEXTO', 0, 0, 107, '', 60, 'Situación tributaria', 'Zerga-egoera (gaztelaniaz)'),
  ('DECLARACION', 'SIT_TRIB_EUS', 8, 'TEXTO', 0, 0, 108, '', 60, 'Situación tributaria (euskera)', 'Zerga-egoera');
