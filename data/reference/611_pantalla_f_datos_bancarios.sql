-- The bank-data form, for one return filed over the Internet with a payment
-- due ("F_DATOS_BANCARIOS") and for the change of a listed return's payment
-- form ("F_FORMA_PAGO"): the same controls under two titles.
INSERT INTO PANTALLAS VALUES ('F_DATOS_BANCARIOS', 'Datos bancarios', 'Banku-datuak');
INSERT INTO PANTALLAS VALUES ('F_FORMA_PAGO', 'Forma de pago', 'Ordainketa modua');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_DATOS_BANCARIOS', 'Lbl', 0, 'NIF', 'IFZ'),
  ('F_DATOS_BANCARIOS', 'Chk', 0, 'Domiciliar el pago en esta cuenta', 'Ordainketa kontu honetan helbideratu'),
  ('F_DATOS_BANCARIOS', 'Lbl', 2, 'Entidad', 'Entitatea'),
  ('F_DATOS_BANCARIOS', 'Lbl', 3, 'Sucursal', 'Sukurtsala'),
  ('F_DATOS_BANCARIOS', 'Lbl', 4, 'D.C.', 'K.D.'),
  ('F_DATOS_BANCARIOS', 'Lbl', 5, 'Número de cuenta', 'Kontu-zenbakia'),
  ('F_DATOS_BANCARIOS', 'Cmd', 0, '&Aceptar', '&Onartu'),
  ('F_DATOS_BANCARIOS', 'Cmd', 1, '&Cancelar', '&Utzi'),
  ('F_FORMA_PAGO', 'Lbl', 0, 'NIF', 'IFZ'),
  ('F_FORMA_PAGO', 'Chk', 0, 'Domiciliar el pago en esta cuenta', 'Ordainketa kontu honetan helbideratu'),
  ('F_FORMA_PAGO', 'Lbl', 2, 'Entidad', 'Entitatea'),
  ('F_FORMA_PAGO', 'Lbl', 3, 'Sucursal', 'Sukurtsala'),
  ('F_FORMA_PAGO', 'Lbl', 4, 'D.C.', 'K.D.'),
  ('F_FORMA_PAGO', 'Lbl', 5, 'Número de cuenta', 'Kontu-zenbakia'),
  ('F_FORMA_PAGO', 'Cmd', 0, '&Aceptar', '&Onartu'),
  ('F_FORMA_PAGO', 'Cmd', 1, '&Cancelar', '&Utzi');
