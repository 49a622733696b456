-- The information screen "F_INFOR": the returns this version prepares, by
-- regime. lbl 8 is the note shown when model 310 is not offered.
INSERT INTO PANTALLAS VALUES ('F_INFOR', 'Información', 'Informazioa');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_INFOR', 'lbl', 0, 'Declaraciones que prepara este programa:',
   'Programa honek prestatzen dituen aitorpenak:'),
  ('F_INFOR', 'fra', 0, 'Régimen general', 'Araubide orokorra'),
  ('F_INFOR', 'lbl', 1, 'Modelo 390: declaración-resumen anual', '390 eredua: urteko aitorpen laburpena'),
  ('F_INFOR', 'lbl', 2, 'Modelos 320, 330 y 331: declaraciones mensuales', '320, 330 eta 331 ereduak: hileko aitorpenak'),
  ('F_INFOR', 'lbl', 3, 'Modelo 300: declaración trimestral', '300 eredua: hiruhileko aitorpena'),
  ('F_INFOR', 'fra', 1, 'Régimen simplificado', 'Araubide erraztua'),
  ('F_INFOR', 'lbl', 5, 'Modelo 391: declaración-resumen anual', '391 eredua: urteko aitorpen laburpena'),
  ('F_INFOR', 'lbl', 6, 'Modelo 310: declaración trimestral', '310 eredua: hiruhileko aitorpena'),
  ('F_INFOR', 'lbl', 8, 'El modelo 310 estará disponible en una próxima versión del programa.',
   '310 eredua programaren hurrengo bertsio batean egongo da erabilgarri.'),
  ('F_INFOR', 'chk', 0, 'No volver a mostrar esta pantalla', 'Pantaila hau ez erakutsi berriro'),
  ('F_INFOR', 'cmd', 0, 'Aceptar', 'Onartu');
