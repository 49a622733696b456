-- The declarant list "F_DECLARANTE_LISTA": its title bar, the captions of
-- the three filter boxes, its buttons and the entries of its "other
-- options" pop-up menu (the letters to the authority for a declarant).
INSERT INTO PANTALLAS VALUES ('F_DECLARANTE_LISTA', 'Declarantes', 'Aitortzaileak');
INSERT INTO PANTALLA_TEXTOS (PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS) VALUES
  ('F_DECLARANTE_LISTA', 'lblTitulo', 0, 'Lista de declarantes', 'Aitortzaileen zerrenda'),
  ('F_DECLARANTE_LISTA', 'lbl', 0, 'Nombre desde', 'Izena nondik'),
  ('F_DECLARANTE_LISTA', 'lbl', 1, 'Nombre hasta', 'Izena nora arte'),
  ('F_DECLARANTE_LISTA', 'lbl', 2, 'Situación tributaria', 'Zerga-egoera'),
  ('F_DECLARANTE_LISTA', 'Cmd', 0, '&Nuevo', '&Berria'),
  ('F_DECLARANTE_LISTA', 'Cmd', 1, '&Modificar', '&Aldatu'),
  ('F_DECLARANTE_LISTA', 'Cmd', 5, 'Modificar N&IF', '&IFZ aldatu'),
  ('F_DECLARANTE_LISTA', 'Cmd', 2, '&Borrar', '&Ezabatu'),
  ('F_DECLARANTE_LISTA', 'Cmd', 3, '&Declaraciones', 'Ai&torpenak'),
  ('F_DECLARANTE_LISTA', 'Cmd', 6, '&Facturas', '&Fakturak'),
  ('F_DECLARANTE_LISTA', 'Cmd', 11, '&Otras opciones', 'Beste a&ukerak'),
  ('F_DECLARANTE_LISTA', 'Cmd', 4, '&Salir', 'I&rten'),
  ('F_DECLARANTE_LISTA', 'mnuDocAdjuntos', 1, 'Escrito de rectificación', 'Zuzenketa-idazkia'),
  ('F_DECLARANTE_LISTA', 'mnuDocAdjuntos', 2, 'Contestación a requerimiento', 'Errekerimenduari erantzuna'),
  ('F_DECLARANTE_LISTA', 'mnuDocAdjuntos', 3, 'Recurso de reposición', 'Berraztertzeko errekurtsoa');
