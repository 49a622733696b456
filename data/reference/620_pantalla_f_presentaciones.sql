-- The presentation component's windows: the filing list (its buttons and
-- the count of selected returns), the progress window of a run, the viewer
-- of the print module's error file and the message list of a run.
INSERT INTO PANTALLAS VALUES
  ('F_PRESENTACIONES', 'Presentación de declaraciones', 'Aitorpenen aurkezpena'),
  ('F_PROGRESO', 'Presentación en curso', 'Aurkezpena abian'),
  ('F_FICHERO_ERRORES', 'Errores de la presentación', 'Aurkezpenaren akatsak'),
  ('F_LISTA_MENSAJES', 'Mensajes de la presentación', 'Aurkezpenaren mezuak');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_PRESENTACIONES', 'lblTitulo', -1, 'Seleccione las declaraciones a presentar',
   'Hautatu aurkeztu beharreko aitorpenak'),
  ('F_PRESENTACIONES', 'lblSeleccion', -1, 'Seleccionadas:', 'Hautatuak:'),
  ('F_PRESENTACIONES', 'Cmd', 0, '&Internet', '&Internet'),
  ('F_PRESENTACIONES', 'Cmd', 1, 'I&mprimir', 'I&nprimatu'),
  ('F_PRESENTACIONES', 'Cmd', 2, '&Forma de pago', '&Ordaintzeko era'),
  ('F_PRESENTACIONES', 'Cmd', 3, '&Salir', 'I&rten'),
  ('F_PROGRESO', 'lblTexto', -1, 'Preparando las declaraciones...', 'Aitorpenak prestatzen...'),
  ('F_PROGRESO', 'lblModulo', -1, 'Ejecutando el módulo de impresión...', 'Inprimatzeko modulua exekutatzen...'),
  ('F_FICHERO_ERRORES', 'lblTitulo', -1, 'El módulo de impresión ha encontrado estos errores:',
   'Inprimatzeko moduluak akats hauek aurkitu ditu:'),
  ('F_FICHERO_ERRORES', 'lblVacio', -1, 'No se ha encontrado el fichero de errores.',
   'Ez da akatsen fitxategia aurkitu.'),
  ('F_FICHERO_ERRORES', 'Cmd', 0, '&Cerrar', '&Itxi'),
  ('F_LISTA_MENSAJES', 'lblModelo', -1, 'Modelo', 'Eredua'),
  ('F_LISTA_MENSAJES', 'Cmd', 0, '&Cerrar', '&Itxi');

-- The filing list: the returns of every declarant with their period,
-- sequence, result and payment form. The hidden columns are handed to the filing object with
-- each selected row; the payment form of the other language is hidden.
INSERT INTO DefGListas (dgNombre, dgPosicion, dgOrigenDato, dgTabla, dgTipoDato, dgClave, dgMaxLong,
                        dgAlineacion, dgTextoCAS, dgTextoEUS, dgAncho, dgModulo, dgIndexEtiqueta)
VALUES
  ('LST03', 1, 'NIF', 'LST03', 'STR', 'X', 9, '', 'NIF', 'IFZ', 1300, 'PRESENTACION', 1),
  ('LST03', 2, 'NOMBRE', 'LST03', 'STR', '', 40, '', 'Apellidos y nombre o razón social',
   'Abizenak eta izena edo sozietatearen izena', 4100, 'PRESENTACION', 2),
  ('LST03', 3, 'EJERCICIO', 'LST03', 'STR', 'X', 4, 'C', 'Ejercicio', 'Ekitaldia', 900, 'PRESENTACION', 3),
  ('LST03', 4, 'PERIODO', 'LST03', 'STR', 'X', 2, 'C', 'Periodo', 'Aldia', 0, 'PRESENTACION', 4),
  ('LST03', 5, 'DES_CAS', 'LST03', 'STR', '', 20, '', 'Periodo', 'Aldia', 1700, 'PRESENTACION', 5),
  ('LST03', 6, 'DES_EUS', 'LST03', 'STR', '', 20, '', 'Periodo', 'Aldia', 1700, 'PRESENTACION', 6),
  ('LST03', 7, 'MODELO', 'LST03', 'STR', 'X', 3, 'C', 'Modelo', 'Eredua', 800, 'PRESENTACION', 7),
  ('LST03', 8, 'SECUENCIA', 'LST03', 'NUM', 'X', 4, 'D', 'Secuencia', 'Sekuentzia', 1000, 'PRESENTACION', 8),
  ('LST03', 9, 'TIPO_RDO', 'LST03', 'STR', '', 1, '', 'Resultado', 'Emaitza', 0, 'PRESENTACION', 9),
  ('LST03', 10, 'RDO_CAS', 'LST03', 'STR', '', 30, '', 'Resultado', 'Emaitza', 1900, 'PRESENTACION', 10),
  ('LST03', 11, 'RDO_EUS', 'LST03', 'STR', '', 30, '', 'Resultado', 'Emaitza', 1900, 'PRESENTACION', 11),
  ('LST03', 12, 'FORMA_PAGO_CAS', 'LST03', 'STR', '', 40, '', 'Forma de pago', 'Ordaintzeko era', 2800,
   'PRESENTACION', 12),
  ('LST03', 13, 'FORMA_PAGO_EUS', 'LST03', 'STR', '', 40, '', 'Forma de pago', 'Ordaintzeko era', 3600,
   'PRESENTACION', 13);
