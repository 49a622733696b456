-- "F_PAGINA_PRUEBA": the scripted page of the page-frame tests, added to a
-- copy of the reference database. Three amount boxes of "DECLARACION"; the
-- third is computed and locked at load. "F_PAGINA_PRUEBA_390" is its screen
-- on a model-390 return.
INSERT INTO PANTALLAS VALUES ('F_PAGINA_PRUEBA', 'Página de prueba', 'Proba-orria');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_PAGINA_PRUEBA', 'lbl', 11, 'Base al 4 %', '% 4ko oinarria'),
  ('F_PAGINA_PRUEBA', 'lbl', 12, 'Base al 7 %', '% 7ko oinarria'),
  ('F_PAGINA_PRUEBA', 'lbl', 13, 'Cuota al 4 %', '% 4ko kuota'),
  ('F_PAGINA_PRUEBA', 'Cmd', 0, '&Aceptar', '&Onartu'),
  ('F_PAGINA_PRUEBA', 'Cmd', 1, '&Cancelar', '&Utzi'),
  ('F_PAGINA_PRUEBA', 'Cmd', 2, 'A&nterior', '&Aurrekoa'),
  ('F_PAGINA_PRUEBA', 'Cmd', 3, '&Siguiente', '&Hurrengoa');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_PAGINA_PRUEBA', 'txt', 1, 'DECLARACION', 'RG_BI4'),
  ('F_PAGINA_PRUEBA', 'txt', 2, 'DECLARACION', 'RG_BI7'),
  ('F_PAGINA_PRUEBA', 'txt', 3, 'DECLARACION', 'RG_CT4');
INSERT INTO PANTALLAS VALUES ('F_PAGINA_PRUEBA_390', 'Página de prueba (390)', 'Proba-orria (390)');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO)
  SELECT 'F_PAGINA_PRUEBA_390', CONTROL, INDICE, OBJETO, CAMPO FROM PANTALLA_CAMPOS WHERE PANTALLA = 'F_PAGINA_PRUEBA';
-- "F_PAGINA_PRUEBA_GUION": the scripted page of the frame's hooks, roles and
-- helpers. Three repeated amount lines, the period's code with a pick-list
-- button, a combo box and an option group; the header shows the period.
INSERT INTO PANTALLAS VALUES ('F_PAGINA_PRUEBA_GUION', 'Página guionizada', 'Gidoidun orria');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_PAGINA_PRUEBA_GUION', 'lbl', 11, 'Base al 4 %', '% 4ko oinarria'),
  ('F_PAGINA_PRUEBA_GUION', 'lbl', 12, 'Base al 7 %', '% 7ko oinarria'),
  ('F_PAGINA_PRUEBA_GUION', 'lbl', 13, 'Cuota al 4 %', '% 4ko kuota'),
  ('F_PAGINA_PRUEBA_GUION', 'Cmd', 5, '&Detalle', '&Xehetasuna');
INSERT INTO PANTALLA_CAMPOS (PANTALLA, CONTROL, INDICE, OBJETO, CAMPO) VALUES
  ('F_PAGINA_PRUEBA_GUION', 'LblDat', 5, 'DECLARACION', 'FEC_INI'),
  ('F_PAGINA_PRUEBA_GUION', 'LblDat', 6, 'DECLARACION', 'FEC_FIN'),
  ('F_PAGINA_PRUEBA_GUION', 'txt', 1, 'DECLARACION', 'RG_BI4'),
  ('F_PAGINA_PRUEBA_GUION', 'txt', 2, 'DECLARACION', 'RG_BI7'),
  ('F_PAGINA_PRUEBA_GUION', 'txt', 3, 'DECLARACION', 'RG_CT4'),
  ('F_PAGINA_PRUEBA_GUION', 'txt', 4, 'DECLARACION', 'PERIODO');
