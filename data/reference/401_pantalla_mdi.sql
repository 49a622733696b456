-- The main window "MDI": its caption and the texts of its menus.
INSERT INTO PANTALLAS VALUES ('MDI', 'Orvandia - I.V.A. 2005-2007', 'Orvandia - B.E.Z. 2005-2007');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('MDI', 'MnuDeclarante', -1, '&Declarante', '&Aitortzailea'),
  ('MDI', 'mnuDec', 0, '&Nuevo', '&Berria'),
  ('MDI', 'mnuDec', 1, '&Abrir', '&Ireki'),
  ('MDI', 'mnuDec', 2, '-', '-'),
  ('MDI', 'mnuDec', 3, '&Salir', 'I&rten'),
  ('MDI', 'mnuUtil', -1, '&Utilidades', '&Tresnak'),
  ('MDI', 'mnuHacerCop', -1, 'Hacer copia de seguridad', 'Segurtasun-kopia egin'),
  ('MDI', 'mnuRecuperarCop', -1, 'Recuperar copia de seguridad', 'Segurtasun-kopia berreskuratu'),
  ('MDI', 'mnuIdioma', -1, 'Idioma', 'Hizkuntza'),
  ('MDI', 'mnuIdCas', -1, 'Castellano', 'Gaztelania'),
  ('MDI', 'mnuIdEus', -1, 'Euskera', 'Euskara'),
  ('MDI', 'mnuInternet', -1, '&Impresión/Internet', '&Inprimaketa/Internet'),
  ('MDI', 'mnuOtrasOpciones', -1, '&Otras opciones', '&Beste aukera batzuk'),
  ('MDI', 'mnuEscrito', -1, 'Escrito de rectificación', 'Zuzenketa-idazkia'),
  ('MDI', 'mnuRequer', -1, 'Contestación a requerimiento', 'Errekerimenduari erantzuna'),
  ('MDI', 'mnuRecurso', -1, 'Recurso de reposición', 'Berraztertzeko errekurtsoa'),
  ('MDI', 'mnuAyuda', -1, 'A&yuda', '&Laguntza'),
  ('MDI', 'mnuAyInd', -1, 'Índice', 'Aurkibidea'),
  ('MDI', 'mnuAyCons', -1, 'Atención a consultas', 'Kontsulten arreta'),
  ('MDI', 'mnuAyActualizar', -1, 'Actualizar', 'Eguneratu'),
  ('MDI', 'mnuNorm', -1, '&Normativa', 'A&raudia');
