-- Texts of the findings of the tax-calculation component in the error list
-- (the list "ERRORES" of the program, table LISTA_ERRORES). The error list
-- itself belongs to the reference lists; these rows are the component's own
-- codes: 71 (an epigraph that the quarterly model refuses, shown by the
-- model-310 activities page) and 501 to 599. The table is created here only
-- when the reference lists have not created it before.
CREATE TABLE IF NOT EXISTS LISTA_ERRORES (
  CODIGO INTEGER PRIMARY KEY,
  TXT_CAS TEXT NOT NULL,
  TXT_EUS TEXT NOT NULL);

DELETE FROM LISTA_ERRORES WHERE CODIGO IN
 (71, 501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 512, 513, 514, 515, 521, 522, 523, 524, 531, 532);

INSERT INTO LISTA_ERRORES (CODIGO, TXT_CAS, TXT_EUS) VALUES
 (71, 'El epígrafe no se admite en el modelo trimestral 310.', 'Epigrafea ez da onartzen 310 hiruhileko ereduan.'),
 (501, 'Falta el NIF del declarante.', 'Aitortzailearen IFZ falta da.'),
 (502, 'El NIF no es válido.', 'IFZ ez da zuzena.'),
 (503, 'Falta el nombre o la razón social.', 'Izena edo sozietatearen izena falta da.'),
 (504, 'Debe elegirse una única situación tributaria.', 'Zerga-egoera bakar bat aukeratu behar da.'),
 (505, 'Las siglas de la vía pública no son válidas.', 'Bide publikoaren siglak ez dira zuzenak.'),
 (506, 'La provincia no es válida.', 'Probintzia ez da zuzena.'),
 (507, 'El código postal debe tener cinco cifras.', 'Posta-kodeak bost zifra izan behar ditu.'),
 (508, 'El código postal no corresponde a la provincia.', 'Posta-kodea ez dator bat probintziarekin.'),
 (509, 'La sección de la actividad no es válida.', 'Jardueraren atala ez da zuzena.'),
 (510, 'El epígrafe no pertenece a la sección de la actividad.', 'Epigrafea ez dagokio jardueraren atalari.'),
 (511, 'Falta la descripción de la actividad.', 'Jardueraren deskribapena falta da.'),
 (512, 'No se ha indicado la actividad principal.', 'Ez da jarduera nagusia adierazi.'),
 (513, 'El epígrafe de la actividad principal no admite el régimen simplificado.', 'Jarduera nagusiaren epigrafeak ez du araubide erraztua onartzen.'),
 (514, 'La cuenta bancaria está incompleta o no tiene el formato debido.', 'Banku-kontua osatu gabe dago edo formatu okerra du.'),
 (515, 'Los dígitos de control de la cuenta bancaria no son correctos.', 'Banku-kontuaren kontrol-digituak ez dira zuzenak.'),
 (521, 'Falta el ejercicio.', 'Ekitaldia falta da.'),
 (522, 'El ejercicio %1 no se admite para esta situación tributaria.', '%1 ekitaldia ez da onartzen zerga-egoera honetarako.'),
 (523, 'Falta el periodo.', 'Aldia falta da.'),
 (524, 'El periodo %1 no se admite en el ejercicio %2 para esta situación tributaria.', '%1 aldia ez da onartzen %2 ekitaldian zerga-egoera honetarako.'),
 (531, 'La actividad (CNAE) no es válida.', 'Jarduera (EJSN) ez da zuzena.'),
 (532, 'El tipo de prorrata no es válido.', 'Hainbanaketa mota ez da zuzena.');
