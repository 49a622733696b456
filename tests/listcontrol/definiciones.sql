-- Test lists beside the program's own definitions.
INSERT INTO DefGListas (dgNombre, dgPosicion, dgOrigenDato, dgTabla, dgTipoDato, dgClave, dgMaxLong,
                        dgAlineacion, dgTextoCAS, dgTextoEUS, dgAncho, dgModulo, dgIndexEtiqueta)
VALUES
  -- One column per type code, with widths and alignment codes to check.
  ('TIPOS', 0, 'C_STR', 'T', 'STR', 'x', 10, '', 'Texto', 'Testua', 600, NULL, NULL),
  ('TIPOS', 1, 'C_TXT', 'T', 'TXT', NULL, -5, NULL, NULL, NULL, 600, NULL, NULL),
  ('TIPOS', 2, 'C_NE', 'T', 'NE', '', 0, '', 'Entero', 'Osoa', 600, NULL, NULL),
  ('TIPOS', 3, 'C_IMP', 'T', 'IMP', 'X', 12, '', 'Importe', 'Zenbatekoa', 900, NULL, NULL),
  ('TIPOS', 4, 'C_PR2', 'T', 'PR2', '', 6, '', 'Porcentaje', 'Ehunekoa', 600, NULL, NULL),
  ('TIPOS', 5, 'C_PR22', 'T', 'PR22', '', 6, '', 'PR22', 'PR22', 600, NULL, NULL),
  ('TIPOS', 6, 'C_PR', 'T', 'PR', '', 6, '', 'PR', 'PR', 600, NULL, NULL),
  ('TIPOS', 7, 'C_FE', 'T', 'FE', '', 10, '', 'Fecha', 'Data', 600, NULL, NULL),
  ('TIPOS', 8, 'C_BO', 'T', 'BO', '', 1, '', 'Marca', 'Marka', 600, NULL, NULL),
  ('TIPOS', 9, 'C_RARO', 'T', 'XYZ', '', 1, '', 'Otro', 'Beste', 600, NULL, NULL),
  ('TIPOS', 10, 'C_IZQ', 'T', 'NUM', '', 5, 'I', 'Izq', 'Ezk', 600, NULL, NULL),
  ('TIPOS', 11, 'C_MIN', 'T', 'CUR', '', 5, 'i', 'Min', 'Min', 600, NULL, NULL),
  ('TIPOS', 12, 'C_DER', 'T', 'STR', '', 5, 'D', 'Der', 'Esk', 600, NULL, NULL),
  ('TIPOS', 13, 'C_OCULTA', 'T', 'NUM', '', 5, 'D', 'Oculta', 'Ezkutua', 0, NULL, NULL),
  ('TIPOS', 14, 'C_GRID', 'T', 'NUM', '', 5, 'D', 'Rejilla', 'Sareta', -1, NULL, NULL),
  ('TIPOS', 15, 'C_PRX', 'T', 'PRx', '', 5, '', 'PRx', 'PRx', 600, NULL, NULL),
  -- Two columns in one position keep the order in which they were written.
  ('EMPATE', 1, 'B', 'T', 'STR', 'X', 5, '', 'B', 'B', 600, NULL, NULL),
  ('EMPATE', 1, 'A', 'T', 'STR', 'X', 5, '', 'A', 'A', 600, NULL, NULL),
  -- A field defined twice.
  ('DOBLE', 1, 'NIF', 'LST01', 'STR', 'X', 9, '', 'NIF', 'IFZ', 1300, NULL, NULL),
  ('DOBLE', 2, 'nif', 'LST01', 'STR', '', 9, '', 'NIF', 'IFZ', 1300, NULL, NULL),
  -- A list name with an apostrophe.
  ('L''APOSTROFO', 1, 'NIF', 'LST01', 'STR', 'X', 9, '', 'NIF', 'IFZ', 1300, NULL, NULL),
  -- Fields of two tables whose names contain one another.
  ('TABLAS', 1, 'X', 'AB', 'STR', 'X', 5, '', 'X', 'X', 600, NULL, NULL),
  ('TABLAS', 2, 'Y', 'A', 'STR', '', 5, '', 'Y', 'Y', 600, NULL, NULL),
  -- Amounts and a key by number.
  ('IMPORTES', 1, 'ID', 'IMPORTES', 'NE', 'X', 5, '', 'Id', 'Id', 600, NULL, NULL),
  ('IMPORTES', 2, 'NOMBRE', 'IMPORTES', 'STR', '', 20, '', 'Nombre', 'Izena', 1500, NULL, NULL),
  ('IMPORTES', 3, 'IMPORTE', 'IMPORTES', 'IMP', '', 12, '', 'Importe', 'Zenbatekoa', 1200, NULL, NULL),
  ('IMPORTES', 4, 'PORCENTAJE', 'IMPORTES', 'PR2', '', 6, '', '%', '%', 900, NULL, NULL),
  -- Columns wider than the list.
  ('ANCHA', 1, 'NIF', 'LST01', 'STR', 'X', 9, '', 'NIF', 'IFZ', 4000, NULL, NULL),
  ('ANCHA', 2, 'NOMBRE', 'LST01', 'STR', '', 40, '', 'Nombre', 'Izena', 9000, NULL, NULL),
  ('ANCHA', 3, 'SIT_TRIB_CAS', 'LST01', 'STR', '', 20, '', 'Situación', 'Egoera', 3000, NULL, NULL),
  -- Captions for the sort dialog: one that begins another, two alike, one empty.
  ('ORDENAR', 1, 'NIF', 'LST01', 'STR', 'X', 9, '', 'NIF', 'IFZ', 1300, NULL, NULL),
  ('ORDENAR', 2, 'NOMBRE_DESDE', 'LST01', 'STR', '', 9, '', 'NIF representante', 'Ordezkariaren IFZ', 1300, NULL, NULL),
  ('ORDENAR', 3, 'NOMBRE', 'LST01', 'STR', '', 40, '', 'Nombre', 'Izena', 2000, NULL, NULL),
  ('ORDENAR', 4, 'SIT_TRIB_CAS', 'LST01', 'STR', '', 20, '', 'Situación', 'Egoera', 1000, NULL, NULL),
  ('ORDENAR', 5, 'SIT_TRIB_EUS', 'LST01', 'STR', '', 20, '', 'Situación', 'Egoera', 1000, NULL, NULL),
  ('ORDENAR', 6, 'NOMBRE_HASTA', 'LST01', 'STR', '', 9, '', '', '', 1000, NULL, NULL);
