-- The module grids "F_MOD_310" and "F_MOD_391": the modules of one activity of
-- a simplified-regime return in a read-only grid, with the activity's epigraph,
-- its correction index and its amounts. The header shows the declarant and the
-- return through the screen's bindings; the rest is written by the dialog.
-- Lbl(9), under the grid, shows where a module carries a cent of rounding.
INSERT INTO PANTALLAS VALUES ('F_MOD_310', 'Detalle de módulos', 'Moduluen xehetasuna');
INSERT INTO PANTALLAS VALUES ('F_MOD_391', 'Detalle de módulos', 'Moduluen xehetasuna');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_MOD_310', 'Lbl', 0, 'Declarante:', 'Aitortzailea:'),
  ('F_MOD_310', 'Lbl', 1, 'Modelo:', 'Eredua:'),
  ('F_MOD_310', 'Lbl', 2, 'Ejercicio:', 'Ekitaldia:'),
  ('F_MOD_310', 'Lbl', 3, 'Periodo:', 'Aldia:'),
  ('F_MOD_310', 'Lbl', 4, 'Epígrafe:', 'Epigrafea:'),
  ('F_MOD_310', 'Lbl', 5, 'Actividad agrícola o ganadera:', 'Nekazaritza- edo abeltzaintza-jarduera:'),
  ('F_MOD_310', 'Lbl', 6, 'Índice corrector:', 'Indize zuzentzailea:'),
  ('F_MOD_310', 'Lbl', 7, 'Ingreso a cuenta:', 'Konturako sarrera:'),
  ('F_MOD_310', 'Lbl', 9, 'Cada importe de módulo se redondea al céntimo de modo que cada columna sume el importe de la actividad: el céntimo de redondeo de un módulo pasa al siguiente.',
   'Modulu bakoitzaren zenbatekoa zentimora biribiltzen da, zutabe bakoitzaren batura jardueraren zenbatekoa izan dadin: modulu baten biribiltzeko zentimoa hurrengoari gehitzen zaio.'),
  ('F_MOD_310', 'cmd', 0, '&Salir', 'I&rten'),
  ('F_MOD_391', 'Lbl', 0, 'Declarante:', 'Aitortzailea:'),
  ('F_MOD_391', 'Lbl', 1, 'Modelo:', 'Eredua:'),
  ('F_MOD_391', 'Lbl', 2, 'Ejercicio:', 'Ekitaldia:'),
  ('F_MOD_391', 'Lbl', 3, 'Periodo:', 'Aldia:'),
  ('F_MOD_391', 'Lbl', 4, 'Epígrafe:', 'Epigrafea:'),
  ('F_MOD_391', 'Lbl', 5, 'Actividad agrícola o ganadera:', 'Nekazaritza- edo abeltzaintza-jarduera:'),
  ('F_MOD_391', 'Lbl', 6, 'Índice corrector:', 'Indize zuzentzailea:'),
  ('F_MOD_391', 'Lbl', 7, 'Cuota devengada calculada:', 'Sortutako kuota kalkulatua:'),
  ('F_MOD_391', 'Lbl', 8, 'Cuota mínima anual:', 'Urteko gutxieneko kuota:'),
  ('F_MOD_391', 'Lbl', 9, 'Cada importe de módulo se redondea al céntimo de modo que cada columna sume el importe de la actividad: el céntimo de redondeo de un módulo pasa al siguiente.',
   'Modulu bakoitzaren zenbatekoa zentimora biribiltzen da, zutabe bakoitzaren batura jardueraren zenbatekoa izan dadin: modulu baten biribiltzeko zentimoa hurrengoari gehitzen zaio.'),
  ('F_MOD_391', 'cmd', 0, '&Salir', 'I&rten');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_MOD_310', 'LblDat', 0, 'DECLARANTE', 'NIF'),
  ('F_MOD_310', 'LblDat', 1, 'DECLARANTE', 'NOMBRE'),
  ('F_MOD_310', 'LblDat', 2, 'DECLARACION', 'MODELO'),
  ('F_MOD_310', 'LblDat', 3, 'DECLARACION', 'EJERCICIO'),
  ('F_MOD_310', 'LblDat', 4, 'DECLARACION', 'PERIODO'),
  ('F_MOD_391', 'LblDat', 0, 'DECLARANTE', 'NIF'),
  ('F_MOD_391', 'LblDat', 1, 'DECLARANTE', 'NOMBRE'),
  ('F_MOD_391', 'LblDat', 2, 'DECLARACION', 'MODELO'),
  ('F_MOD_391', 'LblDat', 3, 'DECLARACION', 'EJERCICIO'),
  ('F_MOD_391', 'LblDat', 4, 'DECLARACION', 'PERIODO');
