-- The import dialog "F_IMPORTAR": the title band (the dialog appends the
-- years " 2005-2007" to it, and its messages carry it as their title), the
-- question and the texts beside its three buttons.
INSERT INTO PANTALLAS VALUES ('F_IMPORTAR', 'Recuperación de datos del ejercicio anterior',
                              'Aurreko ekitaldiko datuak berreskuratzea');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_IMPORTAR', 'LblDat', 0, 'I.V.A. - Recuperación de datos', 'B.E.Z. - Datuak berreskuratzea'),
  ('F_IMPORTAR', 'Lbl', 0, 'Se ha encontrado la base de datos del ejercicio anterior. ¿Qué datos desea recuperar?',
   'Aurreko ekitaldiko datu-basea aurkitu da. Zer datu berreskuratu nahi dituzu?'),
  ('F_IMPORTAR', 'Lbl', 1, 'Los declarantes y sus declaraciones del modelo 390 de 2005',
   'Aitortzaileak eta haien 2005eko 390 ereduko aitorpenak'),
  ('F_IMPORTAR', 'Lbl', 2, 'Sólo los declarantes', 'Aitortzaileak bakarrik'),
  ('F_IMPORTAR', 'Lbl', 3, 'Ningún dato', 'Daturik ez');
