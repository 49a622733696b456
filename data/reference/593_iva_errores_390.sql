-- Findings of the adjustments page of the annual summary ("F_REGU1"): their
-- texts in both languages and their kind (TIPO 'E' a blocking error, 'A' a
-- warning).
INSERT INTO LISTA_ERRORES (CODIGO, TIPO, TXT_CAS, TXT_EUS) VALUES
(572, 'A', 'Los porcentajes de la tabla territorial (casillas 39 a 47) no suman 100 (casilla 49).', 'Lurralde-taulako ehunekoek (39.etik 47.era bitarteko laukiak) ez dute 100 egiten (49. laukia).');
