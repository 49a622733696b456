-- The change-of-NIF dialog "F_NIF". Its one box is configured by the
-- declarant's NIF field (upper case, letters and digits) but moves no value:
-- the dialog reads and writes the box itself.
INSERT INTO PANTALLAS VALUES ('F_NIF', 'Modificar el NIF del declarante', 'Aitortzailearen IFZ aldatu');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_NIF', 'Lbl', 1, 'Introduzca el nuevo NIF del declarante', 'Idatzi aitortzailearen IFZ berria'),
  ('F_NIF', 'Lbl', 0, 'NIF', 'IFZ'),
  ('F_NIF', 'Cmd', 0, '&Aceptar', '&Onartu'),
  ('F_NIF', 'Cmd', 1, '&Cancelar', '&Utzi');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO, VALOR, FORMATO, MAYUSCULAS,
                             CUALQUIER_CARACTER, ALFABETICOS, CON_DIGITOS, ESPACIOS) VALUES
  ('F_NIF', 'txt', 0, 'DECLARANTE', 'NIF', NULL, 'TEXTO', 1, 0, 1, 1, 0);
