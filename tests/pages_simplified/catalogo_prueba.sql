-- A small catalogue in place of the reference one (whose tables the
-- reference files create): a few epigraphs per list type, two special
-- epigraphs with two extensions each (one of the activities by modules, one
-- agricultural), agricultural codes that the list "SA" holds and "EG" does
-- not (one that model 391 never offers), and module tables where each
-- epigraph shows one case (a module that does not apply, a module without a
-- row, a correction index, the base of an extended epigraph).
DELETE FROM LISTA_EPIGRAFES_TIPO;
DELETE FROM LISTA_EPIGRAFES_ESPECIALES;
DELETE FROM EPIG_310;
DELETE FROM EPIG_391;
DELETE FROM MOD_SS;

INSERT INTO LISTA_EPIGRAFES_TIPO (TIPO, CODIGO, DESCRIC, DESCRIE, TRIMESTRAL) VALUES
 ('SNANE', '10001', 'Panadería', 'Okindegia', 'S'),
 ('SNANE', '10002', 'Bar', 'Taberna', 'S'),
 ('SNANE', '10003', 'Taxi', 'Taxia', 'N'),
 ('SNANE', '45300', 'Confección', 'Jostungintza', 'S'),
 ('SNANE', '68320', 'Casas rurales', 'Landetxeak', 'S'),
 ('SNAE', '20001', 'Estanco', 'Estankoa', 'S'),
 ('SNA', '10001', 'Panadería', 'Okindegia', 'S'),
 ('SNA', '10002', 'Bar', 'Taberna', 'S'),
 ('SNA', '45300', 'Confección', 'Jostungintza', 'S'),
 ('SA', '01100', 'Ganado bovino', 'Behi-azienda', 'S'),
 ('SA', '01200', 'Ganado ovino', 'Ardi-azienda', 'S'),
 ('SA', '06910', 'Explotación forestal', 'Baso-ustiapena', 'S'),
 ('SA', '91100', 'Servicios agrícolas', 'Nekazaritza-zerbitzuak', 'S'),
 ('EG', '101100', 'Ganado bovino', 'Behi-azienda', 'S'),
 ('EG', '191100', 'Servicios agrícolas', 'Nekazaritza-zerbitzuak', 'S');

INSERT INTO LISTA_EPIGRAFES_ESPECIALES (EPIGRAFE, EXTENSION, DESCRIC, DESCRIE) VALUES
 ('45300', '2', 'Confección por encargo', 'Enkarguzko jostungintza'),
 ('45300', '1', 'Confección salvo encargo', 'Jostungintza, enkarguzkoa izan ezik'),
 ('91100', '1', 'Cría de ganado', 'Abere-hazkuntza'),
 ('91100', '2', 'Otros servicios agrarios', 'Beste nekazaritza-zerbitzu batzuk');

INSERT INTO EPIG_310 (EJERCICIO, EPIGRAFE, MODULO, CODIGO_MODULO, IMPORTE_UNIDAD, INDICE_CORRECTOR) VALUES
 ('2007', '110001', 1, '1', '1000', 0),
 ('2007', '110001', 2, '2', '2000', 0),
 ('2007', '110001', 3, '', '0', 0),
 ('2007', '110002', 1, '1', '1000', 1),
 ('2007', '110002', 2, '3', '10', 1),
 ('2007', '110002', 3, '4', '50', 1),
 ('2007', '110002', 4, '5', '100', 1),
 ('2007', '110002', 6, '2', '2000', 1),
 ('2007', '1453002', 1, '1', '1000', 0),
 ('2007', '1453002', 2, '4', '50', 0),
 ('2007', '168320', 1, '1', '1000', 1);

INSERT INTO EPIG_391 (EJERCICIO, EPIGRAFE, MODULO, CODIGO_MODULO, IMPORTE_UNIDAD, INDICE_CORRECTOR) VALUES
 ('2006', '110001', 1, '1', '1000', 0),
 ('2006', '110001', 7, '5', '100', 0),
 ('2006', '110002', 1, '1', '1000', 1),
 ('2006', '110002', 2, '3', '10', 1);

INSERT INTO MOD_SS (CODIGO, DES_CAS, DES_EUS) VALUES
 (1, 'Personal asalariado', 'Soldatapeko langileak'),
 (2, 'Personal no asalariado', 'Soldatapekoak ez diren langileak'),
 (3, 'Superficie del local', 'Lokalaren azalera'),
 (4, 'Potencia eléctrica', 'Potentzia elektrikoa'),
 (5, 'Mesas', 'Mahaiak');
