-- Findings of the invoice-series page of the annual returns ("F_LIBFAC"):
-- their texts in both languages and their kind (TIPO 'E' a blocking error,
-- 'A' a warning). %1 is the series as typed, %2 the row of the table.
INSERT INTO LISTA_ERRORES (CODIGO, TIPO, TXT_CAS, TXT_EUS) VALUES
 (590, 'E', 'Se han indicado números de factura sin su serie (fila %2).', 'Faktura-zenbakiak adierazi dira beren saila gabe (%2. errenkada).'),
 (591, 'E', 'El primer número de la serie %1 es mayor que el último (fila %2).', '%1 sailaren lehen zenbakia azkena baino handiagoa da (%2. errenkada).'),
 (592, 'E', 'La serie RESTOFAC debe empezar en el número 1.', 'RESTOFAC sailak 1 zenbakian hasi behar du.'),
 (593, 'A', 'La serie %1 no tiene números de factura (fila %2).', '%1 sailak ez du faktura-zenbakirik (%2. errenkada).');
