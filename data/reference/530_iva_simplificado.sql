-- Figures of the simplified regime that the tax-calculation component reads
-- beside the module amounts (EPIG_310, EPIG_391), by tax year; the rows of
-- each year are in a file of their own (531 to 533).
--
-- PORCENTAJES_SIMPLIFICADO: per full epigraph ("1", the code and, where it
-- has one, the extension; an epigraph with an extension and no row of its
-- own takes the row of its six-character base) the percentage of the
-- quarterly payment on account (model 310) and the percentage of the
-- minimum quota (model 391), applied to the activity's annual accrued quota
-- by current operations. For a commission activity (row 6 of model 310) the
-- payment percentage applies to the quarter's commissions.
CREATE TABLE PORCENTAJES_SIMPLIFICADO (
  EJERCICIO TEXT NOT NULL,
  EPIGRAFE TEXT NOT NULL,
  PORCEN_CUENTA TEXT NOT NULL,
  PORCEN_MINIMA TEXT NOT NULL,
  PRIMARY KEY (EJERCICIO, EPIGRAFE));

-- INDICES_AGRICOLAS: per agricultural epigraph (the code of the list "SA",
-- without extension) the index of accrued quota, in per cent of the income,
-- and the percentage of that quota paid on account each quarter.
CREATE TABLE INDICES_AGRICOLAS (
  EJERCICIO TEXT NOT NULL,
  EPIGRAFE TEXT NOT NULL,
  INDICE_CUOTA TEXT NOT NULL,
  PORCEN_CUENTA TEXT NOT NULL,
  PRIMARY KEY (EJERCICIO, EPIGRAFE));

-- INDICES_TEMPORADA: the seasonal index of each season type of the lists
-- LISTA_TEMPORADA_310 and LISTA_TEMPORADA_391 (1: up to 60 days, 2: 61 to
-- 120, 3: 121 to 180); it takes the place of the correction index.
CREATE TABLE INDICES_TEMPORADA (
  EJERCICIO TEXT NOT NULL,
  CODIGO TEXT NOT NULL,
  INDICE TEXT NOT NULL,
  PRIMARY KEY (EJERCICIO, CODIGO));

-- DIFICIL_JUSTIFICACION: the percentage of an activity's accrued quota by
-- current operations that the annual return (model 391) deducts as supported
-- quotas of difficult justification, by tax year.
CREATE TABLE DIFICIL_JUSTIFICACION (
  EJERCICIO TEXT NOT NULL PRIMARY KEY,
  PORCENTAJE TEXT NOT NULL);

-- The component's finding for an activity whose epigraph has no figures for
-- the return's tax year.
INSERT INTO LISTA_ERRORES (CODIGO, TIPO, TXT_CAS, TXT_EUS) VALUES
 (540, 'E', 'El epígrafe de la actividad no tiene módulos ni porcentajes para el ejercicio de la declaración.', 'Jardueraren epigrafeak ez du modulurik ez ehunekorik aitorpenaren ekitaldirako.'),
 (620, 'E', 'El epígrafe no corresponde a una actividad agrícola, ganadera o forestal de la declaración anual.', 'Epigrafea ez dagokio urteko aitorpeneko nekazaritza-, abeltzaintza- edo baso-jarduera bati.');
