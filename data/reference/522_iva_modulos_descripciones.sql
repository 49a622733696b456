-- Module descriptions of the tax-calculation component: the module codes of
-- the module tables (CODIGO_MODULO of EPIG_310 and EPIG_391) with their
-- descriptions, which the activity pages show as the module boxes' tool tips
-- and the module grids beside each module. The user database carries the
-- same rows in its own MOD_SS; a test keeps the two alike.
CREATE TABLE MOD_SS (
  CODIGO INTEGER NOT NULL,
  DES_CAS TEXT NOT NULL,
  DES_EUS TEXT NOT NULL,
  PRIMARY KEY (CODIGO));

INSERT INTO MOD_SS (CODIGO, DES_CAS, DES_EUS) VALUES
  (1, 'Personal asalariado', 'Soldatapeko langileak'),
  (2, 'Personal no asalariado', 'Soldatapekoak ez diren langileak'),
  (3, 'Superficie del local', 'Lokalaren azalera'),
  (4, 'Potencia eléctrica', 'Potentzia elektrikoa'),
  (5, 'Mesas', 'Mahaiak'),
  (6, 'Carga del vehículo', 'Ibilgailuaren karga'),
  (7, 'Número de asientos', 'Eserleku kopurua'),
  (8, 'Kilómetros recorridos', 'Egindako kilometroak'),
  (9, 'Superficie del horno', 'Labearen azalera'),
  (10, 'Longitud de barra', 'Barraren luzera'),
  (11, 'Número de plazas', 'Plaza kopurua'),
  (12, 'Máquinas recreativas', 'Josta-makinak');
