-- Reference database of the program (QARNOR06.MDB), read-only at run time.
-- Files of this folder run in the order of their names; each area of the
-- definitions keeps its own file.
CREATE TABLE PROGRAMA (CLAVE TEXT PRIMARY KEY, VALOR TEXT);
INSERT INTO PROGRAMA (CLAVE, VALOR) VALUES ('APLICACION', 'QARNO06');
