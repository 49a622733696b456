-- Module table of model 310: for each tax year and full epigraph ("1", the
-- code and, for the special epigraphs, the extension), the modules 1 to 6
-- of the activity. COD_MODULO is the module's code in the module
-- descriptions (MOD_SS.CODIGO of the user database); SIN_MODULO 'S' marks a
-- module that does not apply to the activity (its box stays locked), as does
-- a module number without a row for an epigraph that has rows. IND_CORRECTOR
-- 'S' on the rows of an epigraph: the activity has a correction index. An
-- epigraph with an extension and no rows of its own takes those of its
-- six-character base. Start-up copies this table into the user database.
--
-- Module codes: 1 personal asalariado, 2 personal no asalariado, 3 superficie
-- del local, 4 consumo de energía eléctrica, 5 potencia eléctrica, 6
-- superficie del horno, 7 mesas, 8 longitud de barra, 9 máquinas recreativas
-- tipo A, 10 máquinas recreativas tipo B, 11 plazas, 12 carga de vehículos,
-- 13 distancia recorrida, 14 número de asientos.
CREATE TABLE EPIG_310 (
  EJERCICIO TEXT NOT NULL,
  EPIGRAFE TEXT NOT NULL,
  MODULO INTEGER NOT NULL CHECK (MODULO BETWEEN 1 AND 6),
  COD_MODULO INTEGER,
  SIN_MODULO TEXT NOT NULL DEFAULT 'N' CHECK (SIN_MODULO IN ('S', 'N')),
  IND_CORRECTOR TEXT NOT NULL DEFAULT 'N' CHECK (IND_CORRECTOR IN ('S', 'N')),
  PRIMARY KEY (EJERCICIO, EPIGRAFE, MODULO),
  CHECK (SIN_MODULO = 'S' OR COD_MODULO IS NOT NULL));

INSERT INTO EPIG_310 (EJERCICIO, EPIGRAFE, MODULO, COD_MODULO, SIN_MODULO, IND_CORRECTOR) VALUES
 ('2007', '141910', 1, 1, 'N', 'N'),
 ('2007', '141910', 2, 2, 'N', 'N'),
 ('2007', '141910', 3, 4, 'N', 'N'),
 ('2007', '141910', 4, 6, 'N', 'N'),
 ('2007', '141920', 1, 1, 'N', 'N'),
 ('2007', '141920', 2, 2, 'N', 'N'),
 ('2007', '141920', 3, 4, 'N', 'N'),
 ('2007', '141920', 4, 6, 'N', 'N'),
 ('2007', '145300', 1, 1, 'N', 'N'),
 ('2007', '145300', 2, 2, 'N', 'N'),
 ('2007', '145300', 3, 4, 'N', 'N'),
 ('2007', '150410', 1, 1, 'N', 'N'),
 ('2007', '150410', 2, 2, 'N', 'N'),
 ('2007', '150410', 3, 5, 'N', 'N'),
 ('2007', '150560', 1, 1, 'N', 'N'),
 ('2007', '150560', 2, 2, 'N', 'N'),
 ('2007', '150560', 3, 5, 'N', 'N'),
 ('2007', '164110', 1, 1, 'N', 'N'),
 ('2007', '164110', 2, 2, 'N', 'N'),
 ('2007', '164110', 3, 3, 'N', 'N'),
 ('2007', '164110', 4, 4, 'N', 'N'),
 ('2007', '164210', 1, 1, 'N', 'N'),
 ('2007', '164210', 2, 2, 'N', 'N'),
 ('2007', '164210', 3, 3, 'N', 'N'),
 ('2007', '164210', 4, 4, 'N', 'N'),
 ('2007', '165940', 1, 1, 'N', 'N'),
 ('2007', '165940', 2, 2, 'N', 'N'),
 ('2007', '165940', 3, 3, 'N', 'N'),
 ('2007', '165940', 4, NULL, 'S', 'N'),
 ('2007', '167140', 1, 1, 'N', 'S'),
 ('2007', '167140', 2, 2, 'N', 'S'),
 ('2007', '167140', 3, 5, 'N', 'S'),
 ('2007', '167140', 4, 7, 'N', 'S'),
 ('2007', '167140', 5, 9, 'N', 'S'),
 ('2007', '167140', 6, 10, 'N', 'S'),
 ('2007', '167210', 1, 1, 'N', 'S'),
 ('2007', '167210', 2, 2, 'N', 'S'),
 ('2007', '167210', 3, 5, 'N', 'S'),
 ('2007', '167210', 4, 7, 'N', 'S'),
 ('2007', '167210', 5, 9, 'N', 'S'),
 ('2007', '167320', 1, 1, 'N', 'S'),
 ('2007', '167320', 2, 2, 'N', 'S'),
 ('2007', '167320', 3, 5, 'N', 'S'),
 ('2007', '167320', 4, 7, 'N', 'S'),
 ('2007', '167320', 5, 8, 'N', 'S'),
 ('2007', '167320', 6, 9, 'N', 'S'),
 ('2007', '168320', 1, 1, 'N', 'S'),
 ('2007', '168320', 2, 2, 'N', 'S'),
 ('2007', '168320', 3, 11, 'N', 'S'),
 ('2007', '169120', 1, 1, 'N', 'N'),
 ('2007', '169120', 2, 2, 'N', 'N'),
 ('2007', '169120', 3, 3, 'N', 'N'),
 ('2007', '169190', 1, 1, 'N', 'N'),
 ('2007', '169190', 2, 2, 'N', 'N'),
 ('2007', '169190', 3, 3, 'N', 'N'),
 ('2007', '1722001', 1, 1, 'N', 'S'),
 ('2007', '1722001', 2, 2, 'N', 'S'),
 ('2007', '1722001', 3, 12, 'N', 'S'),
 ('2007', '1722002', 1, 1, 'N', 'N'),
 ('2007', '1722002', 2, 2, 'N', 'N'),
 ('2007', '1722002', 3, 12, 'N', 'N'),
 ('2007', '197210', 1, 1, 'N', 'N'),
 ('2007', '197210', 2, 2, 'N', 'N'),
 ('2007', '197210', 3, 3, 'N', 'N'),
 ('2007', '197210', 4, 4, 'N', 'N'),
 ('2007', '197310', 1, 1, 'N', 'N'),
 ('2007', '197310', 2, 2, 'N', 'N'),
 ('2007', '197310', 3, 3, 'N', 'N'),
 ('2007', '197310', 4, 4, 'N', 'N');
