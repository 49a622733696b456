-- The result page "F_RESUL2" of the periodic returns (boxes 37 to 45), all
-- of DEC_300. The complementary-return box chkAuto(0) is bound to
-- DEC_300.AUT_COMP, which marks the return as complementary. The header and
-- buttons are those of "F_DEVEN".
INSERT INTO PANTALLAS VALUES ('F_RESUL2', 'Resultado de la liquidación', 'Likidazioaren emaitza');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_RESUL2', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_DEVEN' AND (CONTROL = 'Cmd' OR (CONTROL = 'Lbl' AND INDICE <= 6));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_RESUL2', 'fra', 0, 'Resultado', 'Emaitza'),
  ('F_RESUL2', 'Lbl', 11, 'Resultado de la liquidación', 'Likidazioaren emaitza'),
  ('F_RESUL2', 'Lbl', 14, 'Sin actividad', 'Jarduerarik gabe'),
  ('F_RESUL2', 'Lbl', 12, 'A compensar', 'Konpentsatzeko'),
  ('F_RESUL2', 'Lbl', 13, 'A ingresar', 'Ordaintzeko'),
  ('F_RESUL2', 'Lbl', 21, 'Si esta declaración es complementaria de otra del mismo periodo, márquelo e indique lo ingresado en aquella.',
   'Aitorpen hau aldi bereko beste baten osagarria bada, markatu eta adierazi hartan ordaindutakoa.'),
  ('F_RESUL2', 'chkAuto', 0, 'Declaración complementaria', 'Aitorpen osagarria'),
  ('F_RESUL2', 'Lbl', 15, 'Ingresado en la declaración anterior', 'Aurreko aitorpenean ordaindua'),
  ('F_RESUL2', 'Lbl', 16, 'Resultado a ingresar', 'Ordaintzeko emaitza'),
  ('F_RESUL2', 'Lbl', 17, 'Recargo', 'Errekargua'),
  ('F_RESUL2', 'Lbl', 18, 'Intereses de demora', 'Berandutze-interesak'),
  ('F_RESUL2', 'Lbl', 19, 'Total deuda tributaria', 'Zerga-zorra guztira'),
  ('F_RESUL2', 'lblCte', 1, '37', '37'),
  ('F_RESUL2', 'lblCte', 7, '38', '38'),
  ('F_RESUL2', 'lblCte', 0, '39', '39'),
  ('F_RESUL2', 'lblCte', 2, '40', '40'),
  ('F_RESUL2', 'lblCte', 3, '41', '41'),
  ('F_RESUL2', 'lblCte', 9, '42', '42'),
  ('F_RESUL2', 'lblCte', 10, '43', '43'),
  ('F_RESUL2', 'lblCte', 5, '44', '44'),
  ('F_RESUL2', 'lblCte', 6, '45', '45');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_RESUL2', CONTROL, INDICE, OBJETO, CAMPO FROM PANTALLA_CAMPOS
  WHERE PANTALLA = 'F_DEVEN' AND CONTROL = 'LblDat';
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_RESUL2', 'txt', 1, 'DEC_300', 'RESULTADO'),
  ('F_RESUL2', 'txt', 0, 'DEC_300', 'COMPENSAR'),
  ('F_RESUL2', 'txt', 2, 'DEC_300', 'INGRESAR'),
  ('F_RESUL2', 'chkAuto', 0, 'DEC_300', 'AUT_COMP'),
  ('F_RESUL2', 'txt', 8, 'DEC_300', 'AC_ING_ANT'),
  ('F_RESUL2', 'txt', 10, 'DEC_300', 'AC_RES_ING'),
  ('F_RESUL2', 'txt', 6, 'DEC_300', 'RECARGO'),
  ('F_RESUL2', 'txt', 5, 'DEC_300', 'INT_DEM'),
  ('F_RESUL2', 'txt', 7, 'DEC_300', 'TOTAL');
