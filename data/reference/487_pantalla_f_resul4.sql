-- The result page "F_RESUL4" of model 310 (boxes 82 to 90), all of DEC_310.
-- The complementary-return box chkAuto(0) is bound to DEC_310.AUT_COMP, so
-- a complementary return reopens ticked. The texts of the rows are those
-- of "F_RESUL2"; the header and buttons those of "F_ACT2".
INSERT INTO PANTALLAS VALUES ('F_RESUL4', 'Resultado de la liquidación', 'Likidazioaren emaitza');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_RESUL4', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_ACT2' AND (CONTROL = 'Cmd' OR (CONTROL = 'Lbl' AND INDICE <= 6));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_RESUL4', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_RESUL2' AND (CONTROL IN ('fra', 'chkAuto') OR (CONTROL = 'Lbl' AND INDICE >= 11));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_RESUL4', 'lblCte', 1, '82', '82'),
  ('F_RESUL4', 'lblCte', 7, '83', '83'),
  ('F_RESUL4', 'lblCte', 0, '84', '84'),
  ('F_RESUL4', 'lblCte', 2, '85', '85'),
  ('F_RESUL4', 'lblCte', 3, '86', '86'),
  ('F_RESUL4', 'lblCte', 9, '87', '87'),
  ('F_RESUL4', 'lblCte', 10, '88', '88'),
  ('F_RESUL4', 'lblCte', 5, '89', '89'),
  ('F_RESUL4', 'lblCte', 6, '90', '90');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_RESUL4', CONTROL, INDICE, OBJETO, CAMPO FROM PANTALLA_CAMPOS
  WHERE PANTALLA = 'F_ACT2' AND CONTROL = 'lblDat';
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_RESUL4', 'txt', 1, 'DEC_310', 'RESULTADO'),
  ('F_RESUL4', 'txt', 0, 'DEC_310', 'RES_COMPENSAR'),
  ('F_RESUL4', 'txt', 2, 'DEC_310', 'RES_INGRESAR'),
  ('F_RESUL4', 'chkAuto', 0, 'DEC_310', 'AUT_COMP'),
  ('F_RESUL4', 'txt', 8, 'DEC_310', 'AC_ING_ANT'),
  ('F_RESUL4', 'txt', 10, 'DEC_310', 'AC_RES_ING'),
  ('F_RESUL4', 'txt', 6, 'DEC_310', 'RECARGO'),
  ('F_RESUL4', 'txt', 5, 'DEC_310', 'INT_DEMORA_1'),
  ('F_RESUL4', 'txt', 7, 'DEC_310', 'TOTAL_DEUDA');
