-- The contact screen "F_ATTCON". Each label carries a Tag naming its text
-- (given beside each row); the data labels hold the same text in both
-- languages. The Friday rows (Lbl 6 and 8, LblDat 1 and 5) are hidden while
-- the screen shows the hours of the whole week on one row.
INSERT INTO PANTALLAS VALUES ('F_ATTCON', 'Atención a consultas', 'Kontsulten arreta');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  -- INFORMACION
  ('F_ATTCON', 'Lbl', 0, 'Para cualquier consulta sobre el impuesto o sobre este programa puede dirigirse a:',
   'Zergari edo programa honi buruzko edozein kontsultatarako hona jo dezakezu:'),
  -- IMPUESTO
  ('F_ATTCON', 'Lbl', 4, 'Consultas sobre el impuesto: Hacienda de Orvandia',
   'Zergari buruzko kontsultak: Orvandiako Ogasuna'),
  -- LUNES, VIERNES, TELEFONO, EMAIL of the authority's service
  ('F_ATTCON', 'Lbl', 5, 'Lunes a viernes:', 'Astelehenetik ostiralera:'),
  ('F_ATTCON', 'Lbl', 6, 'Viernes:', 'Ostirala:'),
  ('F_ATTCON', 'Lbl', 2, 'Teléfono:', 'Telefonoa:'),
  ('F_ATTCON', 'Lbl', 3, 'Correo electrónico:', 'Posta elektronikoa:'),
  -- PROGRAMA
  ('F_ATTCON', 'Lbl', 7, 'Consultas sobre el programa: Centro de soporte',
   'Programari buruzko kontsultak: Laguntza zentroa'),
  -- LUNES, VIERNES, TELEFONO, EMAIL of the program's support
  ('F_ATTCON', 'Lbl', 9, 'Lunes a viernes:', 'Astelehenetik ostiralera:'),
  ('F_ATTCON', 'Lbl', 8, 'Viernes:', 'Ostirala:'),
  ('F_ATTCON', 'Lbl', 11, 'Teléfono:', 'Telefonoa:'),
  ('F_ATTCON', 'Lbl', 10, 'Correo electrónico:', 'Posta elektronikoa:'),
  -- COSTO
  ('F_ATTCON', 'Lbl', 1, 'Las llamadas a estos números tienen el coste de una llamada local.',
   'Zenbaki hauetara egindako deiek tokiko dei baten kostua dute.'),
  -- ORV_HOR_LJ, ORV_HOR_V, ORV_TEL, ORV_EMAIL
  ('F_ATTCON', 'LblDat', 0, '8:30 - 14:00', ''),
  ('F_ATTCON', 'LblDat', 1, '8:30 - 13:30', ''),
  ('F_ATTCON', 'LblDat', 2, '900 100 200', ''),
  ('F_ATTCON', 'LblDat', 3, 'consultas@orvandia.example', ''),
  -- KELMOR_HOR_LJ, KELMOR_HOR_V, KELMOR_TEL, KELMOR_EMAIL
  ('F_ATTCON', 'LblDat', 4, '9:00 - 18:00', ''),
  ('F_ATTCON', 'LblDat', 5, '9:00 - 15:00', ''),
  ('F_ATTCON', 'LblDat', 6, '900 300 400', ''),
  ('F_ATTCON', 'LblDat', 7, 'soporte@kelmor.example', '');
