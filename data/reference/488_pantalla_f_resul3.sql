-- The result page "F_RESUL3" of model 331 (boxes 39 to 44), all of
-- DEC_331. The two variable amounts (boxes 42 and 43) have no caption of
-- their own: the text chosen in the list beside each one says what it is.
-- The complementary-return box chkAuto(0) is bound to DEC_331.AUT_COMP. The
-- header and buttons are those of "F_DEVEN".
INSERT INTO PANTALLAS VALUES ('F_RESUL3', 'Resultado de la liquidación', 'Likidazioaren emaitza');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_RESUL3', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_DEVEN' AND (CONTROL = 'Cmd' OR (CONTROL = 'Lbl' AND INDICE <= 6));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_RESUL3', 'fra', 0, 'Resultado', 'Emaitza'),
  ('F_RESUL3', 'Lbl', 11, 'Diferencia: resultado', 'Aldea: emaitza'),
  ('F_RESUL3', 'Lbl', 12, 'A devolver por Venzaro', 'Venzarok itzultzekoa'),
  ('F_RESUL3', 'Lbl', 13, 'A compensar', 'Konpentsatzeko'),
  ('F_RESUL3', 'Lbl', 16, 'A devolver', 'Itzultzekoa'),
  ('F_RESUL3', 'Lbl', 21, 'Si esta declaración es complementaria de otra del mismo periodo, márquelo.',
   'Aitorpen hau aldi bereko beste baten osagarria bada, markatu.'),
  ('F_RESUL3', 'chkAuto', 0, 'Declaración complementaria', 'Aitorpen osagarria'),
  ('F_RESUL3', 'lblCte', 1, '39', '39'),
  ('F_RESUL3', 'lblCte', 2, '40', '40'),
  ('F_RESUL3', 'lblCte', 3, '41', '41'),
  ('F_RESUL3', 'lblCte', 4, '42', '42'),
  ('F_RESUL3', 'lblCte', 5, '43', '43'),
  ('F_RESUL3', 'lblCte', 6, '44', '44');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_RESUL3', CONTROL, INDICE, OBJETO, CAMPO FROM PANTALLA_CAMPOS
  WHERE PANTALLA = 'F_DEVEN' AND CONTROL = 'LblDat';
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_RESUL3', 'txt', 1, 'DEC_331', 'RES_DIF'),
  ('F_RESUL3', 'txt', 2, 'DEC_331', 'DEV_VNZ'),
  ('F_RESUL3', 'txt', 3, 'DEC_331', 'RES_COMP'),
  ('F_RESUL3', 'txt', 5, 'DEC_331', 'VAR1_VAL'),
  ('F_RESUL3', 'txt', 6, 'DEC_331', 'VAR2_VAL'),
  ('F_RESUL3', 'txt', 7, 'DEC_331', 'RES_DEV'),
  ('F_RESUL3', 'chkAuto', 0, 'DEC_331', 'AUT_COMP');
