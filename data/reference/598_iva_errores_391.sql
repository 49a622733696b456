-- Findings of the tax-calculation component on model 391, the annual
-- summary of the simplified regime: texts in both languages and kind
-- (TIPO 'E' a blocking error, 'A' a warning).
INSERT INTO LISTA_ERRORES (CODIGO, TIPO, TXT_CAS, TXT_EUS) VALUES
 (630, 'E', 'El resultado de la declaración complementaria (casilla 132) es negativo: la declaración complementaria no puede ingresar menos que la anterior.', 'Aitorpen osagarriaren emaitza (132. laukia) negatiboa da: aitorpen osagarriak ezin du aurrekoak baino gutxiago ordaindu.'),
 (631, 'A', 'Declaración complementaria sin importes de la declaración anterior (casillas 130 y 131).', 'Aitorpen osagarria aurreko aitorpenaren zenbatekorik gabe (130. eta 131. laukiak).'),
 (632, 'E', 'Una declaración complementaria no puede pedir una devolución mayor que la anterior: lo devuelto en la declaración anterior (casilla 131) es menor que lo que ahora resulta a devolver (casilla 128).', 'Aitorpen osagarri batek ezin du aurrekoak baino itzulketa handiagorik eskatu: aurreko aitorpenean itzulitakoa (131. laukia) orain itzultzeko ateratzen dena (128. laukia) baino txikiagoa da.');
