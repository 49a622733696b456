-- Special epigraphs: the codes whose activity is told apart by an extension
-- that the user chooses on the activity pages. The full epigraph of such an
-- activity is "1", the code and the extension. "68320" takes its extension
-- from the page ("1" entered, "0" stored without one) and has no rows here.
CREATE TABLE LISTA_EPIGRAFES_ESPECIALES (
  EPIGRAFE TEXT NOT NULL,
  EXTENSION TEXT NOT NULL,
  DESCRIC TEXT NOT NULL,
  DESCRIE TEXT NOT NULL,
  PRIMARY KEY (EPIGRAFE, EXTENSION));

INSERT INTO LISTA_EPIGRAFES_ESPECIALES (EPIGRAFE, EXTENSION, DESCRIC, DESCRIE) VALUES
 ('45300', '1', 'Confección en serie de prendas de vestir y complementos, salvo por encargo', 'Jantzien eta osagarrien sailkako jostungintza, enkarguzkoa izan ezik'),
 ('45300', '2', 'Confección en serie de prendas de vestir y complementos por encargo a terceros', 'Jantzien eta osagarrien sailkako jostungintza, hirugarrenen enkarguz'),
 ('69190', '1', 'Reparación de calzado', 'Oinetakoen konponketa'),
 ('69190', '2', 'Reparación de otros bienes de consumo, salvo calzado', 'Beste kontsumo-ondasun batzuen konponketa, oinetakoak izan ezik'),
 ('72200', '1', 'Transporte de mercancías por carretera', 'Errepideko salgai-garraioa'),
 ('72200', '2', 'Servicios de mudanzas', 'Etxe-aldaketa zerbitzuak'),
 ('91100', '1', 'Servicios de cría, guarda y engorde de ganado', 'Abereak hazteko, zaintzeko eta gizentzeko zerbitzuak'),
 ('91100', '2', 'Otros trabajos y servicios accesorios agrícolas o ganaderos', 'Nekazaritzako edo abeltzaintzako beste lan eta zerbitzu osagarri batzuk');
