-- Column definitions of the record lists: one row per column of a list,
-- selected by list name and ordered by position.
--   dgTipoDato: STR/TXT/TX text, NE/NUM/LNG/CUR/ND/NB numbers, IMP/IM amounts,
--               PR + decimals percentages, FE dates, BO flags.
--   dgClave:    'X' marks a key column.
--   dgAncho:    width in twips; 0 hides the column, a negative value keeps the list's width.
--   dgAlineacion: 'I' left, 'D' right, 'C' centre, blank for the type's default.
CREATE TABLE DefGListas (
  dgNombre        TEXT NOT NULL,
  dgPosicion      INTEGER NOT NULL,
  dgOrigenDato    TEXT,
  dgTabla         TEXT,
  dgTipoDato      TEXT,
  dgClave         TEXT,
  dgMaxLong       INTEGER,
  dgAlineacion    TEXT,
  dgTextoCAS      TEXT,
  dgTextoEUS      TEXT,
  dgAncho         INTEGER,
  dgModulo        TEXT,
  dgIndexEtiqueta INTEGER
);
CREATE INDEX DefGListas_Nombre ON DefGListas (dgNombre, dgPosicion);

-- The declarant list. Columns 3 and 4 are the Spanish and Basque forms of
-- the tax situation, each wide enough for the longest situation of either
-- language ("ESPORTATZAILEA ETA BESTE OPERADORE EKONOMIKOAK"): the
-- declarant list hides the one of the other language, so the visible widths
-- add up to the list's width of 9940.
INSERT INTO DefGListas (dgNombre, dgPosicion, dgOrigenDato, dgTabla, dgTipoDato, dgClave, dgMaxLong,
                        dgAlineacion, dgTextoCAS, dgTextoEUS, dgAncho, dgModulo, dgIndexEtiqueta)
VALUES
  ('LST01_ITEM', 1, 'NIF', 'LST01', 'STR', 'X', 9, '', 'NIF', 'IFZ', 1100, 'DECLARANTES', 1),
  ('LST01_ITEM', 2, 'NOMBRE', 'LST01', 'STR', '', 40, '', 'Apellidos y nombre o razón social',
   'Abizenak eta izena edo sozietatearen izena', 3640, 'DECLARANTES', 2),
  ('LST01_ITEM', 3, 'SIT_TRIB_CAS', 'LST01', 'STR', '', 20, '', 'Situación tributaria', 'Zerga egoera',
   5200, 'DECLARANTES', 3),
  ('LST01_ITEM', 4, 'SIT_TRIB_EUS', 'LST01', 'STR', '', 20, '', 'Situación tributaria', 'Zerga egoera',
   5200, 'DECLARANTES', 4);
