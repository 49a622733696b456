-- The general-regime part "F_ACT_RG1" of model 310 (boxes 75 to 79), all of
-- DEC_310: the leasing of real estate. The manual-quota box chk(0) is
-- bound to ACT_RG_MANUAL ("S" ticked, "N" cleared). The header and buttons
-- are those of "F_ACT2".
INSERT INTO PANTALLAS VALUES ('F_ACT_RG1', 'Actividades en régimen general', 'Araubide orokorreko jarduerak');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS)
  SELECT 'F_ACT_RG1', CONTROL, INDICE, TXT_CAS, TXT_EUS FROM PANTALLA_TEXTOS
  WHERE PANTALLA = 'F_ACT2' AND (CONTROL = 'Cmd' OR (CONTROL = 'Lbl' AND INDICE <= 6));
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_ACT_RG1', 'fra', 0, 'Régimen general', 'Araubide orokorra'),
  ('F_ACT_RG1', 'Lbl', 10, 'Arrendamiento de bienes inmuebles', 'Ondasun higiezinen errentamendua'),
  ('F_ACT_RG1', 'Lbl', 11, 'Base imponible', 'Zerga-oinarria'),
  ('F_ACT_RG1', 'Lbl', 12, 'Tipo %', 'Tasa %'),
  ('F_ACT_RG1', 'Lbl', 13, 'Cuota', 'Kuota'),
  ('F_ACT_RG1', 'Lbl', 14, 'IVA devengado', 'Sortutako BEZa'),
  ('F_ACT_RG1', 'Lbl', 15, 'IVA deducible', 'BEZ kengarria'),
  ('F_ACT_RG1', 'Lbl', 16, 'Resultado del régimen general', 'Araubide orokorraren emaitza'),
  ('F_ACT_RG1', 'chk', 0, 'Introducir la cuota devengada a mano', 'Sortutako kuota eskuz sartu'),
  ('F_ACT_RG1', 'lblCte', 75, '75', '75'),
  ('F_ACT_RG1', 'lblCte', 76, '76', '76'),
  ('F_ACT_RG1', 'lblCte', 77, '77', '77'),
  ('F_ACT_RG1', 'lblCte', 78, '78', '78'),
  ('F_ACT_RG1', 'lblCte', 79, '79', '79');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_ACT_RG1', CONTROL, INDICE, OBJETO, CAMPO FROM PANTALLA_CAMPOS
  WHERE PANTALLA = 'F_ACT2' AND CONTROL = 'lblDat';
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_ACT_RG1', 'txt', 7, 'DEC_310', 'BASE_IMP'),
  ('F_ACT_RG1', 'txt', 8, 'DEC_310', 'TIPO'),
  ('F_ACT_RG1', 'txt', 9, 'DEC_310', 'CUOTA_IVA_DEV'),
  ('F_ACT_RG1', 'txt', 10, 'DEC_310', 'CUOTA_IVA_DEDU'),
  ('F_ACT_RG1', 'txt', 11, 'DEC_310', 'CUOTA_RES_REG_GEN'),
  ('F_ACT_RG1', 'chk', 0, 'DEC_310', 'ACT_RG_MANUAL');
