-- Findings of the tax-calculation component that the error list does not
-- hold yet: their texts in both languages and their kind (TIPO 'E' a
-- blocking error, 'A' a warning). The component's other codes are rows of
-- the error list as it stands (210_errores.sql).
INSERT INTO LISTA_ERRORES (CODIGO, TIPO, TXT_CAS, TXT_EUS) VALUES
 (508, 'A', 'El código postal no corresponde a la provincia.', 'Posta-kodea ez dator bat probintziarekin.'),
 (511, 'E', 'Falta la descripción de la actividad.', 'Jardueraren deskribapena falta da.'),
 (512, 'A', 'No se ha indicado la actividad principal.', 'Ez da jarduera nagusia adierazi.'),
 (522, 'E', 'El ejercicio no se admite para esta situación tributaria.', 'Ekitaldia ez da onartzen zerga-egoera honetarako.'),
 (530, 'A', 'No se ha indicado el porcentaje de tributación en Venzaro (casilla 30) y la diferencia de la casilla 29 no es cero: el resultado será cero.', 'Ez da Venzaroko tributazio-ehunekoa adierazi (30. laukia) eta 29. laukiko aldea ez da zero: emaitza zero izango da.');
