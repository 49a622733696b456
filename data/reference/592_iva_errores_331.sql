-- Findings of the result page of model 331 ("F_RESUL3"): their texts in
-- both languages and their kind (TIPO 'E' a blocking error, 'A' a warning).
INSERT INTO LISTA_ERRORES (CODIGO, TIPO, TXT_CAS, TXT_EUS) VALUES
 (560, 'E', 'Los importes variables (casillas 42 y 43) dejan negativo el importe a devolver (casilla 44).', 'Zenbateko aldakorrek (42. eta 43. laukiak) negatibo uzten dute itzultzeko zenbatekoa (44. laukia).'),
 (561, 'A', 'Los importes variables (casillas 42 y 43) solo cuentan cuando hay importe a devolver por Venzaro (casilla 40): no se tienen en cuenta.', 'Zenbateko aldakorrak (42. eta 43. laukiak) Venzarok itzultzeko zenbatekoa dagoenean bakarrik hartzen dira kontuan (40. laukia): ez dira kontuan hartzen.');
