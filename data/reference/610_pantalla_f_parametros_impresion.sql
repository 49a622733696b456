-- The print-parameter dialog of a filing run "F_PARAMETROS_IMPRESION".
-- Printing shows the signature, copies and answers; an Internet filing the
-- file name. The boxes take no data-object field: the dialog reads them.
INSERT INTO PANTALLAS VALUES ('F_PARAMETROS_IMPRESION', 'Parámetros de impresión', 'Inprimatzeko parametroak');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_PARAMETROS_IMPRESION', 'Lbl', 0, 'Lugar de la firma', 'Sinaduraren lekua'),
  ('F_PARAMETROS_IMPRESION', 'Lbl', 1, 'Fecha de la firma', 'Sinaduraren data'),
  ('F_PARAMETROS_IMPRESION', 'Lbl', 2, 'Impresora', 'Inprimagailua'),
  ('F_PARAMETROS_IMPRESION', 'Lbl', 3, 'Copias para el interesado', 'Interesdunarentzako kopiak'),
  ('F_PARAMETROS_IMPRESION', 'Lbl', 4, 'Copias para la Administración', 'Administrazioarentzako kopiak'),
  ('F_PARAMETROS_IMPRESION', 'Lbl', 5, 'Fichero para Internet', 'Interneterako fitxategia'),
  ('F_PARAMETROS_IMPRESION', 'Chk', 0, 'Reconocimiento de deuda', 'Zorra onartzea'),
  ('F_PARAMETROS_IMPRESION', 'Chk', 1, 'Solicitud de aplazamiento', 'Gerorapena eskatzea'),
  ('F_PARAMETROS_IMPRESION', 'Chk', 2, 'Vista previa', 'Aurrebista'),
  ('F_PARAMETROS_IMPRESION', 'Cmd', 0, '&Aceptar', '&Onartu'),
  ('F_PARAMETROS_IMPRESION', 'Cmd', 1, '&Cancelar', '&Utzi');
