-- The pro-rata list "F_PRORRATA_LISTA": the lines of one annual 390 return
-- in a grid, with the buttons that add, open and delete a line.
INSERT INTO PANTALLAS VALUES ('F_PRORRATA_LISTA', 'Prorratas', 'Hainbanatzeak');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_PRORRATA_LISTA', 'Cmd', 0, '&Añadir', '&Gehitu'),
  ('F_PRORRATA_LISTA', 'Cmd', 1, '&Modificar', '&Aldatu'),
  ('F_PRORRATA_LISTA', 'Cmd', 2, '&Borrar', '&Ezabatu'),
  ('F_PRORRATA_LISTA', 'Cmd', 3, '&Salir', 'I&rten'),
  ('F_PRORRATA_LISTA', 'Lbl', 0, 'Número de líneas:', 'Lerro kopurua:');
