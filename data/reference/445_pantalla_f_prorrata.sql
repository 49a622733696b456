-- The pro-rata line editor "F_PRORRATA": one line of an annual 390 return.
-- The amounts and the percentage take digits, "," and "." only (no sign);
-- the activity code digits and its separators; the type is upper case.
INSERT INTO PANTALLAS VALUES ('F_PRORRATA', 'Línea de prorrata', 'Hainbanatze-lerroa');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_PRORRATA', 'lbl', 0, 'Actividad (CNAE)', 'Jarduera (EJSN)'),
  ('F_PRORRATA', 'lbl', 5, 'Descripción de la actividad', 'Jardueraren deskribapena'),
  ('F_PRORRATA', 'lbl', 1, 'Importe total de las operaciones', 'Eragiketen zenbatekoa guztira'),
  ('F_PRORRATA', 'lbl', 2, 'Importe con derecho a deducir', 'Kentzeko eskubidea duen zenbatekoa'),
  ('F_PRORRATA', 'lbl', 3, 'Tipo de prorrata', 'Hainbanatze mota'),
  ('F_PRORRATA', 'lbl', 4, 'Porcentaje de deducción', 'Kenkari-ehunekoa'),
  ('F_PRORRATA', 'Cmd', 0, '&Aceptar', '&Onartu'),
  ('F_PRORRATA', 'Cmd', 1, '&Cancelar', '&Utzi');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO, VALOR, FORMATO, LONGITUD, DIGITOS,
                             DECIMALES, SIGNO, MAYUSCULAS, CUALQUIER_CARACTER, ALFABETICOS, CON_DIGITOS,
                             ESPACIOS, OTROS_CARACTERES, ALINEACION) VALUES
  ('F_PRORRATA', 'txt', 0, 'PRORRATA', 'PR_CNAE', NULL, 'TEXTO', 7, NULL, NULL, 0, 0, 0, 0, 1, 0, '.,', 2),
  ('F_PRORRATA', 'txt', 1, 'PRORRATA', 'PR_IM_OP', NULL, 'IMPORTE', 21, 21, 2, 0, 0, 0, 0, 1, 0, NULL, 1),
  ('F_PRORRATA', 'txt', 2, 'PRORRATA', 'PR_IM_DED', NULL, 'IMPORTE', 21, 21, 2, 0, 0, 0, 0, 1, 0, NULL, 1),
  ('F_PRORRATA', 'txt', 3, 'PRORRATA', 'PR_TIPO', NULL, 'TEXTO', 1, NULL, NULL, 0, 1, 1, 1, 1, 1, NULL, 2),
  ('F_PRORRATA', 'txt', 4, 'PRORRATA', 'PR_POR', NULL, 'IMPORTE', 21, 21, 3, 0, 0, 0, 0, 1, 0, NULL, 1),
  ('F_PRORRATA', 'txt', 5, 'PRORRATA', 'PR_OBS', NULL, 'TEXTO', 30, NULL, NULL, 0, 0, 1, 1, 1, 1, NULL, 0);
