-- Findings of the refund of model 331 (screen "F_REGU3"), found only on a
-- return of that model.
INSERT INTO LISTA_ERRORES (CODIGO, TIPO, TXT_CAS, TXT_EUS) VALUES
 (562, 'E', 'La declaración del modelo 331 no tiene resultado a devolver (casilla 37): debe presentarse como modelo 330.', '331 ereduko aitorpenak ez du itzultzeko emaitzarik (37. laukia): 330 eredu gisa aurkeztu behar da.'),
 (563, 'E', 'No hay operaciones con derecho a devolución (casillas 33 a 36): la devolución no puede solicitarse.', 'Ez dago itzultzeko eskubidea duen eragiketarik (33.etik 36.era bitarteko laukiak): ezin da itzulketa eskatu.');
