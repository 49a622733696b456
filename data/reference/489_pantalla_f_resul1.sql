-- The result page "F_RESUL1" of the annual return (boxes 56 to 66), all of
-- DEC_390: the type of the result txt(0) with its list button Cmd(4) and
-- the legend Lbl(16), the result and the amounts to compensate, refund or
-- pay, the complementary return (chkAuto(0), bound to DEC_390.AUT_COMP),
-- surcharge, interest and the total debt. Help is Cmd(5). The header and
-- the buttons Cmd(0) to Cmd(3) are those of "F_DEVEN".
INSERT INTO PANTALLAS VALUES ('F_RESUL1', 'Resultado de la declaración-resumen anual', 'Urteko aitorpen-laburpenaren emaitza');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_RESUL1', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_DEVEN' AND ((CONTROL = 'Cmd' AND INDICE <= 3) OR (CONTROL = 'Lbl' AND INDICE <= 6));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_RESUL1', CONTROL, 5, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_DEVEN' AND CONTROL = 'Cmd' AND INDICE = 4;
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_RESUL1', 'fra', 0, 'Resultado', 'Emaitza'),
  ('F_RESUL1', 'Lbl', 0, 'Resultado de la declaración', 'Aitorpenaren emaitza'),
  ('F_RESUL1', 'Cmd', 4, '...', '...'),
  ('F_RESUL1', 'Lbl', 16, 'Si el resultado es negativo, elija con el botón entre compensar y devolver.', 'Emaitza negatiboa bada, aukeratu botoiarekin konpentsatu ala itzuli.'),
  ('F_RESUL1', 'Lbl', 11, 'Resultado del ejercicio', 'Ekitaldiaren emaitza'),
  ('F_RESUL1', 'Lbl', 15, 'Sin actividad', 'Jarduerarik gabe'),
  ('F_RESUL1', 'Lbl', 12, 'A compensar', 'Konpentsatzeko'),
  ('F_RESUL1', 'Lbl', 13, 'A devolver', 'Itzultzeko'),
  ('F_RESUL1', 'Lbl', 14, 'A ingresar', 'Ordaintzeko'),
  ('F_RESUL1', 'chkAuto', 0, 'Declaración complementaria', 'Aitorpen osagarria'),
  ('F_RESUL1', 'Lbl', 17, 'Ingresado en la declaración anterior', 'Aurreko aitorpenean ordaindua'),
  ('F_RESUL1', 'Lbl', 18, 'Devuelto en la declaración anterior', 'Aurreko aitorpenean itzulia'),
  ('F_RESUL1', 'Lbl', 19, 'Resultado a ingresar', 'Ordaintzeko emaitza'),
  ('F_RESUL1', 'Lbl', 20, 'Recargo', 'Errekargua'),
  ('F_RESUL1', 'Lbl', 21, 'Intereses de demora', 'Berandutze-interesak'),
  ('F_RESUL1', 'Lbl', 22, 'Total deuda tributaria', 'Zerga-zorra guztira'),
  ('F_RESUL1', 'lblCte', 1, '56', '56'),
  ('F_RESUL1', 'lblCte', 2, '57', '57'),
  ('F_RESUL1', 'lblCte', 3, '58', '58'),
  ('F_RESUL1', 'lblCte', 4, '59', '59'),
  ('F_RESUL1', 'lblCte', 5, '60', '60'),
  ('F_RESUL1', 'lblCte', 6, '61', '61'),
  ('F_RESUL1', 'lblCte', 7, '62', '62'),
  ('F_RESUL1', 'lblCte', 8, '63', '63'),
  ('F_RESUL1', 'lblCte', 9, '64', '64'),
  ('F_RESUL1', 'lblCte', 10, '65', '65'),
  ('F_RESUL1', 'lblCte', 11, '66', '66');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_RESUL1', CONTROL, INDICE, OBJETO, CAMPO FROM PANTALLA_CAMPOS
  WHERE PANTALLA = 'F_DEVEN' AND CONTROL = 'LblDat';
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_RESUL1', 'txt', 0, 'DEC_390', 'TIPO_RES'),
  ('F_RESUL1', 'txt', 1, 'DEC_390', 'RES'),
  ('F_RESUL1', 'txt', 2, 'DEC_390', 'A_COMP'),
  ('F_RESUL1', 'txt', 3, 'DEC_390', 'A_DEV'),
  ('F_RESUL1', 'txt', 4, 'DEC_390', 'A_ING'),
  ('F_RESUL1', 'txt', 5, 'DEC_390', 'INTDEM'),
  ('F_RESUL1', 'txt', 6, 'DEC_390', 'RECARGO'),
  ('F_RESUL1', 'txt', 7, 'DEC_390', 'TOT_DT'),
  ('F_RESUL1', 'txt', 8, 'DEC_390', 'AC_ING_ANT'),
  ('F_RESUL1', 'txt', 9, 'DEC_390', 'AC_DEV_ANT'),
  ('F_RESUL1', 'txt', 10, 'DEC_390', 'AC_RES_ING'),
  ('F_RESUL1', 'chkAuto', 0, 'DEC_390', 'AUT_COMP');
