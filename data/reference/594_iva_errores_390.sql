-- Findings of the result page of the annual return ("F_RESUL1"): their
-- texts in both languages and their kind (TIPO 'E' a blocking error, 'A' a warning).
INSERT INTO LISTA_ERRORES (CODIGO, TIPO, TXT_CAS, TXT_EUS) VALUES
 (570, 'E', 'El resultado de la declaración complementaria (casilla 63) es negativo: la declaración complementaria no puede ingresar menos que la anterior.', 'Aitorpen osagarriaren emaitza (63. laukia) negatiboa da: aitorpen osagarriak ezin du aurrekoak baino gutxiago ordaindu.'),
 (571, 'A', 'Declaración complementaria sin importes de la declaración anterior (casillas 61 y 62).', 'Aitorpen osagarria aurreko aitorpenaren zenbatekorik gabe (61. eta 62. laukiak).'),
 (573, 'E', 'Una declaración complementaria no puede pedir una devolución mayor que la anterior: lo devuelto en la declaración anterior (casilla 62) es menor que lo que ahora resulta a devolver (casilla 59).', 'Aitorpen osagarri batek ezin du aurrekoak baino itzulketa handiagorik eskatu: aurreko aitorpenean itzulitakoa (62. laukia) orain itzultzeko ateratzen dena (59. laukia) baino txikiagoa da.');
