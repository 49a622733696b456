-- Messages of the filing validation that the data layer's list does not hold.
INSERT INTO MENSAJES (APLICACION, GRUPO, NUMERO, TXT_CAS, TXT_EUS) VALUES
  ('IVA', 'VAL', 24, 'La declaración no supera la validación del modelo.', 'Aitorpenak ez du ereduaren balioztatzea gainditzen.');
