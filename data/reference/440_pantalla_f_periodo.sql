-- The period dialog "F_PERIODO": the year and the period of a return and,
-- for a new return, the tax situation it is made for. The date boxes show
-- the period's first and last day; the four options are bound each to the
-- return's own flag, which holds "S" when the option is chosen.
INSERT INTO PANTALLAS VALUES ('F_PERIODO', 'Periodo de la declaración', 'Aitorpenaren aldia');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_PERIODO', 'lblTitulo', 0, 'Nueva declaración', 'Aitorpen berria'),
  ('F_PERIODO', 'lbl', 4, 'Situación tributaria:', 'Zerga-egoera:'),
  ('F_PERIODO', 'opt', 0, 'Gran empresa', 'Enpresa handia'),
  ('F_PERIODO', 'opt', 1, 'Exportador - Otros operadores económicos', 'Esportatzailea - Beste operadoreak'),
  ('F_PERIODO', 'opt', 2, 'Régimen general', 'Araubide orokorra'),
  ('F_PERIODO', 'opt', 3, 'Régimen simplificado', 'Araubide erraztua'),
  ('F_PERIODO', 'lbl', 0, 'Ejercicio', 'Ekitaldia'),
  ('F_PERIODO', 'lbl', 1, 'Periodo', 'Aldia'),
  ('F_PERIODO', 'lbl', 2, 'Fecha de inicio', 'Hasiera-data'),
  ('F_PERIODO', 'lbl', 3, 'Fecha de fin', 'Amaiera-data'),
  ('F_PERIODO', 'Cmd', 0, '&Aceptar', '&Onartu'),
  ('F_PERIODO', 'Cmd', 1, '&Cancelar', '&Utzi');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO, VALOR, FORMATO) VALUES
  ('F_PERIODO', 'lblDat', 0, 'DECLARANTE', 'NOMBRE', NULL, 'TEXTO'),
  ('F_PERIODO', 'txt', 0, 'DECLARACION', 'FEC_INI', NULL, 'TEXTO'),
  ('F_PERIODO', 'txt', 1, 'DECLARACION', 'FEC_FIN', NULL, 'TEXTO'),
  ('F_PERIODO', 'opt', 0, 'DECLARACION', 'ST_GRANEMP', 'S', NULL),
  ('F_PERIODO', 'opt', 1, 'DECLARACION', 'ST_EXP', 'S', NULL),
  ('F_PERIODO', 'opt', 2, 'DECLARACION', 'ST_RES', 'S', NULL),
  ('F_PERIODO', 'opt', 3, 'DECLARACION', 'ST_SIMP', 'S', NULL);
