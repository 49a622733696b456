-- "F_PRUEBA": a small screen that exercises every kind of binding (boxes of
-- each field type, a check box, an option group and a value label). No
-- window of the program opens it; it checks the screen component. A test
-- fixture, applied over the screen definitions of the reference database.
INSERT INTO PANTALLAS VALUES ('F_PRUEBA', 'Pantalla de prueba', 'Proba-pantaila');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_PRUEBA', 'lbl', 0, 'Declarante', 'Aitortzailea'),
  ('F_PRUEBA', 'lbl', 1, 'NIF', 'IFZ'),
  ('F_PRUEBA', 'lbl', 2, 'Base imponible', ''),
  ('F_PRUEBA', 'fra', 0, 'Sección', 'Atala'),
  ('F_PRUEBA', 'chk', 0, 'Cuotas introducidas a mano', 'Kuotak eskuz sartuak'),
  ('F_PRUEBA', 'Cmd', 0, '&Aceptar', '&Onartu'),
  ('F_PRUEBA', 'Cmd', 1, '&Cancelar', '&Utzi');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO, VALOR, FORMATO, MAYUSCULAS,
                             CUALQUIER_CARACTER, ALFABETICOS, CON_DIGITOS) VALUES
  ('F_PRUEBA', 'txt', 0, 'DECLARANTE', 'NIF', NULL, NULL, 1, 0, 1, 1),
  ('F_PRUEBA', 'txt', 1, 'DECLARANTE', 'NOMBRE', NULL, NULL, NULL, NULL, NULL, NULL),
  ('F_PRUEBA', 'txt', 2, 'DECLARACION', 'RG_BI4', NULL, NULL, NULL, NULL, NULL, NULL),
  ('F_PRUEBA', 'txt', 3, 'DECLARACION', 'POR_VNZ', NULL, NULL, NULL, NULL, NULL, NULL),
  ('F_PRUEBA', 'txt', 4, 'DECLARACION', 'EJERCICIO', NULL, NULL, NULL, NULL, NULL, NULL),
  ('F_PRUEBA', 'txt', 5, 'DECLARANTE', 'COD_POS', NULL, 'CODIGO', NULL, NULL, NULL, NULL),
  ('F_PRUEBA', 'chk', 0, 'DECLARACION', 'DEVEN_MANUAL', NULL, NULL, NULL, NULL, NULL, NULL),
  ('F_PRUEBA', 'opt', 0, 'DECLARANTE', 'ACT_CL', '1', NULL, NULL, NULL, NULL, NULL),
  ('F_PRUEBA', 'opt', 1, 'DECLARANTE', 'ACT_CL', '2', NULL, NULL, NULL, NULL, NULL),
  ('F_PRUEBA', 'opt', 2, 'DECLARANTE', 'ACT_CL', '3', NULL, NULL, NULL, NULL, NULL),
  ('F_PRUEBA', 'LblDat', 0, 'DECLARANTE', 'SIT_TRIB_CAS', NULL, NULL, NULL, NULL, NULL, NULL);
