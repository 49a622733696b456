-- The returns list "F_DECLARACION_LISTA": its title, the captions of the
-- five filter boxes and its buttons; the declarant's NIF and name above
-- the list.
INSERT INTO PANTALLAS VALUES ('F_DECLARACION_LISTA', 'Declaraciones', 'Aitorpenak');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_DECLARACION_LISTA', 'lblTitulo', 0, 'Lista de declaraciones', 'Aitorpenen zerrenda'),
  ('F_DECLARACION_LISTA', 'lbl', 0, 'Ejercicio', 'Ekitaldia'),
  ('F_DECLARACION_LISTA', 'lbl', 1, 'Modelo', 'Eredua'),
  ('F_DECLARACION_LISTA', 'lbl', 2, 'Periodo desde', 'Aldia nondik'),
  ('F_DECLARACION_LISTA', 'lbl', 4, 'Periodo hasta', 'Aldia nora arte'),
  ('F_DECLARACION_LISTA', 'lbl', 3, 'Tipo resultado', 'Emaitza mota'),
  ('F_DECLARACION_LISTA', 'Cmd', 0, '&Nueva', '&Berria'),
  ('F_DECLARACION_LISTA', 'Cmd', 1, '&Modificar', '&Aldatu'),
  ('F_DECLARACION_LISTA', 'Cmd', 2, '&Borrar', '&Ezabatu'),
  ('F_DECLARACION_LISTA', 'Cmd', 5, '&Copiar', '&Kopiatu'),
  ('F_DECLARACION_LISTA', 'Cmd', 4, '&Salir', 'I&rten');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO, VALOR, FORMATO) VALUES
  ('F_DECLARACION_LISTA', 'lblDat', 1, 'DECLARANTE', 'NIF', NULL, 'TEXTO'),
  ('F_DECLARACION_LISTA', 'lblDat', 0, 'DECLARANTE', 'NOMBRE', NULL, 'TEXTO');
