-- Activity catalogue of the tax-calculation component: the epigraphs of each
-- list type that the simplified-regime pages ask for. A representative subset
-- of the activities taxed by modules and of the agricultural activities.
--
--   SNANE  activities by modules of model 310, rows 1 to 5
--   SNAE   commission activities of model 310, row 6
--   SNA    activities by modules of model 391
--   SA     agricultural, livestock and forestry activities (both models)
--   EG     agricultural activities that model 391 accepts, keyed with the
--          section digit "1" in front (the model-391 page checks "1" & code)
--
-- CODIGO is the code as the pages pass it; TRIMESTRAL 'N' marks an epigraph
-- that the quarterly model 310 does not accept (refused with error 71).
CREATE TABLE LISTA_EPIGRAFES_TIPO (
  TIPO TEXT NOT NULL,
  CODIGO TEXT NOT NULL,
  DESCRIC TEXT NOT NULL,
  DESCRIE TEXT NOT NULL,
  TRIMESTRAL TEXT NOT NULL DEFAULT 'S' CHECK (TRIMESTRAL IN ('S', 'N')),
  PRIMARY KEY (TIPO, CODIGO));

INSERT INTO LISTA_EPIGRAFES_TIPO (TIPO, CODIGO, DESCRIC, DESCRIE, TRIMESTRAL) VALUES
 ('SNANE', '41910', 'Industrias del pan y de la bollería', 'Ogiaren eta opilgintzaren industriak', 'S'),
 ('SNANE', '41920', 'Industrias de la bollería, pastelería y galletas', 'Opilgintza, gozogintza eta gaileta-industriak', 'S'),
 ('SNANE', '45300', 'Confección en serie de prendas de vestir y sus complementos', 'Jantzien eta osagarrien sailkako jostungintza', 'S'),
 ('SNANE', '50410', 'Instalaciones y montajes', 'Instalazioak eta muntaiak', 'S'),
 ('SNANE', '50560', 'Pintura de cualquier tipo y clase', 'Edozein motatako margoketa', 'S'),
 ('SNANE', '64110', 'Comercio al por menor de frutas, verduras y hortalizas', 'Fruta, barazki eta ortuarien txikizkako merkataritza', 'S'),
 ('SNANE', '64210', 'Comercio al por menor de carne y despojos', 'Haragiaren eta erraien txikizkako merkataritza', 'S'),
 ('SNANE', '65940', 'Comercio al por menor de libros, periódicos y revistas', 'Liburu, egunkari eta aldizkarien txikizkako merkataritza', 'S'),
 ('SNANE', '67140', 'Restaurantes de dos tenedores', 'Bi sardexkako jatetxeak', 'S'),
 ('SNANE', '67210', 'Cafeterías', 'Kafetegiak', 'S'),
 ('SNANE', '67320', 'Otros cafés y bares', 'Beste kafetegi eta taberna batzuk', 'S'),
 ('SNANE', '68320', 'Servicio de hospedaje en casas rurales', 'Landetxeetako ostatu-zerbitzua', 'S'),
 ('SNANE', '69120', 'Reparación de vehículos automóviles y bicicletas', 'Automobil eta bizikleten konponketa', 'S'),
 ('SNANE', '69190', 'Reparación de otros bienes de consumo', 'Beste kontsumo-ondasun batzuen konponketa', 'S'),
 ('SNANE', '72120', 'Transporte por autotaxis', 'Auto-taxi bidezko garraioa', 'N'),
 ('SNANE', '72200', 'Transporte de mercancías por carretera', 'Errepideko salgai-garraioa', 'S'),
 ('SNANE', '75150', 'Engrase y lavado de vehículos', 'Ibilgailuen koipeztatzea eta garbiketa', 'N'),
 ('SNANE', '97210', 'Servicios de peluquería', 'Ile-apaindegi zerbitzuak', 'S'),
 ('SNANE', '97310', 'Servicios fotográficos', 'Argazki-zerbitzuak', 'S'),

 ('SNAE', '64680', 'Comercio al por menor de labores de tabaco en régimen de comisión', 'Tabako-lanen txikizkako merkataritza komisio-araubidean', 'S'),
 ('SNAE', '65950', 'Venta de loterías y apuestas en régimen de comisión', 'Loteria eta apustuen salmenta komisio-araubidean', 'S'),

 ('SNA', '41910', 'Industrias del pan y de la bollería', 'Ogiaren eta opilgintzaren industriak', 'S'),
 ('SNA', '41920', 'Industrias de la bollería, pastelería y galletas', 'Opilgintza, gozogintza eta gaileta-industriak', 'S'),
 ('SNA', '45300', 'Confección en serie de prendas de vestir y sus complementos', 'Jantzien eta osagarrien sailkako jostungintza', 'S'),
 ('SNA', '50410', 'Instalaciones y montajes', 'Instalazioak eta muntaiak', 'S'),
 ('SNA', '50560', 'Pintura de cualquier tipo y clase', 'Edozein motatako margoketa', 'S'),
 ('SNA', '64110', 'Comercio al por menor de frutas, verduras y hortalizas', 'Fruta, barazki eta ortuarien txikizkako merkataritza', 'S'),
 ('SNA', '64210', 'Comercio al por menor de carne y despojos', 'Haragiaren eta erraien txikizkako merkataritza', 'S'),
 ('SNA', '65940', 'Comercio al por menor de libros, periódicos y revistas', 'Liburu, egunkari eta aldizkarien txikizkako merkataritza', 'S'),
 ('SNA', '67140', 'Restaurantes de dos tenedores', 'Bi sardexkako jatetxeak', 'S'),
 ('SNA', '67210', 'Cafeterías', 'Kafetegiak', 'S'),
 ('SNA', '67320', 'Otros cafés y bares', 'Beste kafetegi eta taberna batzuk', 'S'),
 ('SNA', '68320', 'Servicio de hospedaje en casas rurales', 'Landetxeetako ostatu-zerbitzua', 'S'),
 ('SNA', '69120', 'Reparación de vehículos automóviles y bicicletas', 'Automobil eta bizikleten konponketa', 'S'),
 ('SNA', '69190', 'Reparación de otros bienes de consumo', 'Beste kontsumo-ondasun batzuen konponketa', 'S'),
 ('SNA', '72120', 'Transporte por autotaxis', 'Auto-taxi bidezko garraioa', 'S'),
 ('SNA', '72200', 'Transporte de mercancías por carretera', 'Errepideko salgai-garraioa', 'S'),
 ('SNA', '75150', 'Engrase y lavado de vehículos', 'Ibilgailuen koipeztatzea eta garbiketa', 'S'),
 ('SNA', '97210', 'Servicios de peluquería', 'Ile-apaindegi zerbitzuak', 'S'),
 ('SNA', '97310', 'Servicios fotográficos', 'Argazki-zerbitzuak', 'S'),

 ('SA', '01100', 'Ganadería independiente: ganado bovino', 'Abeltzaintza independentea: behi-azienda', 'S'),
 ('SA', '01200', 'Ganadería independiente: ganado ovino y caprino', 'Abeltzaintza independentea: ardi- eta ahuntz-azienda', 'S'),
 ('SA', '01300', 'Ganadería independiente: ganado porcino', 'Abeltzaintza independentea: txerri-azienda', 'S'),
 ('SA', '01400', 'Avicultura', 'Hegaztigintza', 'S'),
 ('SA', '01500', 'Cunicultura', 'Untxigintza', 'S'),
 ('SA', '01700', 'Apicultura', 'Erlezaintza', 'S'),
 ('SA', '02210', 'Aprovechamientos del cedente en la aparcería agrícola', 'Nekazaritza-erdikotzan lagatzaileari dagozkion aprobetxamenduak', 'S'),
 ('SA', '02410', 'Aprovechamientos del cedente en la aparcería ganadera', 'Abeltzaintza-erdikotzan lagatzaileari dagozkion aprobetxamenduak', 'S'),
 ('SA', '06910', 'Explotaciones forestales de crecimiento lento', 'Hazkuntza geldoko baso-ustiapenak', 'S'),
 ('SA', '06920', 'Explotaciones forestales de crecimiento rápido', 'Hazkuntza azkarreko baso-ustiapenak', 'S'),
 ('SA', '06930', 'Extracción de corcho', 'Kortxo-erauzketa', 'S'),
 ('SA', '06940', 'Extracción de resina', 'Erretxina-erauzketa', 'S'),
 ('SA', '91100', 'Servicios agrícolas y ganaderos', 'Nekazaritza- eta abeltzaintza-zerbitzuak', 'S'),

 ('EG', '101100', 'Ganadería independiente: ganado bovino', 'Abeltzaintza independentea: behi-azienda', 'S'),
 ('EG', '101200', 'Ganadería independiente: ganado ovino y caprino', 'Abeltzaintza independentea: ardi- eta ahuntz-azienda', 'S'),
 ('EG', '101300', 'Ganadería independiente: ganado porcino', 'Abeltzaintza independentea: txerri-azienda', 'S'),
 ('EG', '101400', 'Avicultura', 'Hegaztigintza', 'S'),
 ('EG', '101500', 'Cunicultura', 'Untxigintza', 'S'),
 ('EG', '101700', 'Apicultura', 'Erlezaintza', 'S'),
 ('EG', '191100', 'Servicios agrícolas y ganaderos', 'Nekazaritza- eta abeltzaintza-zerbitzuak', 'S');
