-- Findings of the result page of model 310 ("F_RESUL4"): their texts in
-- both languages and their kind (TIPO 'E' a blocking error, 'A' a warning).
INSERT INTO LISTA_ERRORES (CODIGO, TIPO, TXT_CAS, TXT_EUS) VALUES
 (600, 'E', 'El resultado de la declaración complementaria (casilla 87) es negativo: la declaración complementaria no puede ingresar menos que la anterior.', 'Aitorpen osagarriaren emaitza (87. laukia) negatiboa da: aitorpen osagarriak ezin du aurrekoak baino gutxiago ordaindu.'),
 (601, 'A', 'Declaración complementaria sin el importe ingresado en la declaración anterior (casilla 86).', 'Aitorpen osagarria aurreko aitorpenean ordaindutako zenbatekorik gabe (86. laukia).');
