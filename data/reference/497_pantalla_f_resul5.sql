-- The result page "F_RESUL5" of model 391 (boxes 125 to 135), all of
-- DEC_391: the type of the result txt(0) with its list button Cmd(4) and
-- the legend Lbl(16), the result and the amounts to compensate, refund or
-- pay, the no-activity mark (126), the complementary return (chkAuto(0),
-- bound to DEC_391.AUT_COMP), surcharge and interest of late payment and
-- the total debt. Help is Cmd(5). The header and the buttons Cmd(0) to
-- Cmd(3) are those of "F_ACT4", the texts of most rows those of "F_RESUL1".
INSERT INTO PANTALLAS VALUES ('F_RESUL5', 'Resultado del resumen anual', 'Urteko laburpenaren emaitza');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_RESUL5', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_ACT4' AND ((CONTROL = 'Cmd' AND INDICE <= 3) OR (CONTROL = 'Lbl' AND INDICE <= 6));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_RESUL5', CONTROL, 5, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_ACT4' AND CONTROL = 'Cmd' AND INDICE = 4;
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_RESUL5', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_RESUL1' AND (CONTROL IN ('fra', 'chkAuto') OR (CONTROL = 'Cmd' AND INDICE = 4)
    OR (CONTROL = 'Lbl' AND INDICE BETWEEN 12 AND 22 AND INDICE NOT IN (16)));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_RESUL5', 'Lbl', 0, 'Tipo de resultado', 'Emaitza mota'),
  ('F_RESUL5', 'Lbl', 16, 'C: a compensar; D: a devolver; I: a ingresar; S: sin actividad o resultado cero', 'C: konpentsatzeko; D: itzultzeko; I: ordaintzeko; S: jarduerarik gabe edo emaitza zero'),
  ('F_RESUL5', 'Lbl', 11, 'Resultado de la liquidación', 'Likidazioaren emaitza');
-- The box numbers 125 to 135 in lblCte(1) to lblCte(11).
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 11)
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_RESUL5', 'lblCte', i, 124 + i, 124 + i FROM n;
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
