-- Findings of the result page of the annual return ("F_RESUL1"): their
-- texts in both languages and their kind (TIPO 'E' a blocking error, 'A' a warning).
INSERT INTO LISTA_ERRORES (CODIGO, TIPO, TXT_CAS, TXT_EUS) VALUES
 (570, 'E', 'El resultado de la declaración complementaria (casilla 63) es negativo: la declaración complementaria no puede ingresar menos que la anterior.', 'Aitorpen osagarriaren emaitza (63. laukia) negatiboa da: aitorpen osagarriak ezin du aurrekoak baino gutxiago ordaindu.'),
 (571, 'A', 'Declaración complementaria sin importes de la declaración anterior (casillas 61 y 62).', 'Aitorpen osagarria aurreko aitorpenaren zenbatekorik gabe (61. eta 62. laukiak).');
