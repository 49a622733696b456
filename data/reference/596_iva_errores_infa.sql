-- Findings of the annual-information page of the annual summary ("F_INFA")
-- besides the pro-rata warnings of the common list: their texts in both
-- languages and their kind (TIPO 'E' a blocking error, 'A' a warning).
INSERT INTO LISTA_ERRORES (CODIGO, TIPO, TXT_CAS, TXT_EUS) VALUES
 (580, 'A', 'Ha marcado una prorrata sin indicar la cuota deducible antes de la prorrata (casilla 100).', 'Hainbanatze bat markatu duzu hainbanatu aurreko kuota kengarria (100. laukia) adierazi gabe.');
