-- The update screen "F_ACTUALIZADOR". The address label (Lbl 4) has no text
-- here: the screen builds it from its setting.
INSERT INTO PANTALLAS VALUES ('F_ACTUALIZADOR', 'Actualización del programa', 'Programaren eguneratzea');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_ACTUALIZADOR', 'Lbl', 3, 'Actualización del programa con el modelo 310 de 2007',
   'Programaren eguneratzea, 2007ko 310 ereduarekin'),
  ('F_ACTUALIZADOR', 'Lbl', 0,
   'Esta versión del programa no puede preparar declaraciones del modelo 310 del ejercicio 2007: los índices y ' ||
   'módulos no estaban disponibles cuando se publicó.',
   'Programaren bertsio honek ezin ditu 2007ko ekitaldiko 310 ereduko aitorpenak prestatu: argitaratu zenean ' ||
   'indizeak eta moduluak ez zeuden eskuragarri.'),
  ('F_ACTUALIZADOR', 'Lbl', 1,
   'En los próximos días (a principios de enero) se publicará una actualización con esa información.',
   'Datozen egunetan (urtarrilaren hasieran) informazio hori duen eguneratze bat argitaratuko da.'),
  ('F_ACTUALIZADOR', 'Lbl', 2, 'La actualización se publicará en la página siguiente:',
   'Eguneratzea orri honetan argitaratuko da:'),
  ('F_ACTUALIZADOR', 'Lbl', 5, 'Instrucciones', 'Jarraibideak'),
  ('F_ACTUALIZADOR', 'Lbl', 6,
   '1. Descargue en una carpeta el archivo con la actualización y recuerde cuál es: el programa de actualización ' ||
   'se la pedirá.',
   '1. Deskargatu eguneratzea duen fitxategia karpeta batean eta gogoratu zein den: eguneratze-programak ' ||
   'eskatuko dizu.'),
  ('F_ACTUALIZADOR', 'Lbl', 7, '2. Pulse el botón Actualizar.', '2. Sakatu Eguneratu botoia.'),
  ('F_ACTUALIZADOR', 'Lbl', 8, '3. Siga las instrucciones del programa de actualización.',
   '3. Jarraitu eguneratze-programaren jarraibideak.'),
  ('F_ACTUALIZADOR', 'Lbl', 9, 'El programa se cerrará mientras se actualiza.',
   'Programa itxi egingo da eguneratzen den bitartean.'),
  ('F_ACTUALIZADOR', 'Cmd', 0, 'Actualizar', 'Eguneratu'),
  ('F_ACTUALIZADOR', 'Cmd', 1, 'Salir', 'Irten');
