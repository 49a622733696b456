-- The text boxes of the printed form that explain an amount box: a return of
-- model MODELO files in box CASILLA_TEXTO the code of a row of the reference
-- table LISTA (columns CODIGO, TXTCAS, TXTEUS); the print module prints that
-- row's text, in the form's language, under the number of box
-- CASILLA_IMPORTE (the explanatory text chosen for each variable amount of
-- model 331).
CREATE TABLE TEXTOS_CASILLAS (
  MODELO TEXT NOT NULL,
  CASILLA_TEXTO INTEGER NOT NULL,
  CASILLA_IMPORTE INTEGER NOT NULL,
  LISTA TEXT NOT NULL,
  PRIMARY KEY (MODELO, CASILLA_TEXTO)
);
INSERT INTO TEXTOS_CASILLAS (MODELO, CASILLA_TEXTO, CASILLA_IMPORTE, LISTA) VALUES
  ('331', 45, 42, 'LISTA_TEXTO_VARIABLE'),
  ('331', 46, 43, 'LISTA_TEXTO_VARIABLE');
