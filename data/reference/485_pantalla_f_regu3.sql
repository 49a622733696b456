-- The adjustments page "F_REGU3" of the monthly returns of models 330 and
-- 331 (boxes 29 to 39): the boxes of "F_REGU2" on DECLARACION and the
-- refund boxes 37 to 39 on DEC_331, with the choice between refund
-- (opt 0, model 331) and carry forward (opt 1, model 330) in pnlRes331.
-- The options are the page's own: no field is bound to them.
INSERT INTO PANTALLAS VALUES ('F_REGU3', 'Ajustes de la liquidación', 'Likidazioaren doikuntzak');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_REGU3', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_REGU2' AND (CONTROL IN ('Cmd', 'fra') OR (CONTROL = 'Lbl' AND INDICE <= 18));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_REGU3', 'Lbl', 19, 'Total atribuible a Venzaro', 'Venzarori egotz dakiokeena guztira'),
  ('F_REGU3', 'Lbl', 20, 'Importe máximo a devolver', 'Itzul daitekeen gehieneko zenbatekoa'),
  ('F_REGU3', 'Lbl', 21, 'Diferencia: resultado', 'Aldea: emaitza'),
  ('F_REGU3', 'opt', 0, 'Solicita devolución', 'Itzulketa eskatzen du'),
  ('F_REGU3', 'opt', 1, 'Compensa en periodos posteriores', 'Hurrengo aldietan konpentsatzen du');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 11)
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_REGU3', 'lblCte', i, printf('%02d', i + 28), printf('%02d', i + 28) FROM n;
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_REGU3', CONTROL, INDICE, OBJETO, CAMPO FROM PANTALLA_CAMPOS
  WHERE PANTALLA = 'F_REGU2' AND CONTROL IN ('LblDat', 'txt');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_REGU3', 'txt', 9, 'DEC_331', 'TOT_VNZ'),
  ('F_REGU3', 'txt', 10, 'DEC_331', 'MAX_DEV'),
  ('F_REGU3', 'txt', 11, 'DEC_331', 'RES_DIF');
