-- The result page "F_RESUL5" of model 391 (boxes 125 to 135), all of
-- DEC_391: the type of the result txt(0) with its list button Cmd(4) and
-- the legend Lbl(16), the result and the amounts to compensate, refund or
-- pay, the no-activity mark (126), the complementary return (chkAuto(0),
-- bound to DEC_391.AUT_COMP), surcharge and interest of late payment and
-- the total debt. Help is Cmd(5). The header and the buttons Cmd(0) to
-- Cmd(3) are those of "F_ACT4".
INSERT INTO PANTALLAS VALUES ('F_RESUL5', 'Resultado del resumen anual', 'Urteko laburpenaren emaitza');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_RESUL5', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_ACT4' AND ((CONTROL = 'Cmd' AND INDICE <= 3) OR (CONTROL = 'Lbl' AND INDICE <= 6));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_RESUL5', CONTROL, 5, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_ACT4' AND CONTROL = 'Cmd' AND INDICE = 4;
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_RESUL5', 'fra', 0, 'Resultado', 'Emaitza'),
  ('F_RESUL5', 'Lbl', 0, 'Tipo de resultado', 'Emaitza mota'),
  ('F_RESUL5', 'Cmd', 4, '...', '...'),
  ('F_RESUL5', 'Lbl', 16, 'C: a compensar; D: a devolver; I: a ingresar; S: sin actividad o resultado cero', 'C: konpentsatzeko; D: itzultzeko; I: ordaintzeko; S: jarduerarik gabe edo emaitza zero'),
  ('F_RESUL5', 'Lbl', 11, 'Resultado de la liquidación', 'Likidazioaren emaitza'),
  ('F_RESUL5', 'Lbl', 15, 'Sin actividad', 'Jarduerarik gabe'),
  ('F_RESUL5', 'Lbl', 12, 'A compensar', 'Konpentsatzeko'),
  ('F_RESUL5', 'Lbl', 13, 'A devolver', 'Itzultzeko'),
  ('F_RESUL5', 'Lbl', 14, 'A ingresar', 'Ordaintzeko'),
  ('F_RESUL5', 'chkAuto', 0, 'Declaración complementaria', 'Aitorpen osagarria'),
  ('F_RESUL5', 'Lbl', 17, 'Ingresado en la declaración anterior', 'Aurreko aitorpenean ordaindua'),
  ('F_RESUL5', 'Lbl', 18, 'Devuelto en la declaración anterior', 'Aurreko aitorpenean itzulia'),
  ('F_RESUL5', 'Lbl', 19, 'Resultado a ingresar', 'Ordaintzeko emaitza'),
  ('F_RESUL5', 'Lbl', 20, 'Recargo', 'Errekargua'),
  ('F_RESUL5', 'Lbl', 21, 'Intereses de demora', 'Berandutze-interesak'),
  ('F_RESUL5', 'Lbl', 22, 'Total deuda tributaria', 'Zerga-zorra guztira'),
  ('F_RESUL5', 'lblCte', 1, '125', '125'),
  ('F_RESUL5', 'lblCte', 2, '126', '126'),
  ('F_RESUL5', 'lblCte', 3, '127', '127'),
  ('F_RESUL5', 'lblCte', 4, '128', '128'),
  ('F_RESUL5', 'lblCte', 5, '129', '129'),
  ('F_RESUL5', 'lblCte', 6, '130', '130'),
  ('F_RESUL5', 'lblCte', 7, '131', '131'),
  ('F_RESUL5', 'lblCte', 8, '132', '132'),
  ('F_RESUL5', 'lblCte', 9, '133', '133'),
  ('F_RESUL5', 'lblCte', 10, '134', '134'),
  ('F_RESUL5', 'lblCte', 11, '135', '135');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_RESUL5', CONTROL, INDICE, OBJETO, CAMPO FROM PANTALLA_CAMPOS
  WHERE PANTALLA = 'F_ACT4' AND CONTROL = 'lblDat';
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_RESUL5', 'txt', 0, 'DEC_391', 'TIPO_RES'),
  ('F_RESUL5', 'txt', 1, 'DEC_391', 'RESULTADO'),
  ('F_RESUL5', 'txt', 2, 'DEC_391', 'A_COMPENSAR'),
  ('F_RESUL5', 'txt', 3, 'DEC_391', 'A_DEVOLVER'),
  ('F_RESUL5', 'txt', 4, 'DEC_391', 'A_INGRESAR'),
  ('F_RESUL5', 'txt', 6, 'DEC_391', 'INTERESES_DEMORA_1'),
  ('F_RESUL5', 'txt', 5, 'DEC_391', 'INTERESES_DEMORA_2'),
  ('F_RESUL5', 'txt', 7, 'DEC_391', 'TOTAL_DEUDA_TRIBUTARIA'),
  ('F_RESUL5', 'txt', 8, 'DEC_391', 'AC_ING_ANT'),
  ('F_RESUL5', 'txt', 9, 'DEC_391', 'AC_DEV_ANT'),
  ('F_RESUL5', 'txt', 10, 'DEC_391', 'AC_RES_ING'),
  ('F_RESUL5', 'chkAuto', 0, 'DEC_391', 'AUT_COMP');
