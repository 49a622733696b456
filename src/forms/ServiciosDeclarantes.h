#pragma once

// What the declarant list reaches in other parts of the program: the
// returns list of a declarant, the change of a declarant's tax
// identification number, the invoice-book program and the letters for a
// declarant. Each part registers its entry when the program starts; an
// entry left empty is an action that tells the user it is not available
// yet. The registry of a run is a member of VarGlobal.

#include "core/Collection.h"
#include "core/DataSet.h"

#include <QString>
#include <functional>

class F_DECLARANTE_LISTA;
class QWidget;
class VentanaHija;

struct ServiciosDeclarantes {
    // What a new returns list F_DECLARACION_LISTA receives before it is shown.
    struct ListaDeclaraciones {
        DataSetPtr colDatos; // the declarant's record under "DECLARANTE"
        QString strIdioma;
        CollectionPtr colAcotacionDeclarantes; // the declarant list's own filter collection
    };
    // A new returns list with its members set, not yet shown (nullptr: none).
    std::function<VentanaHija*(const ListaDeclaraciones&)> nuevaListaDeclaraciones;

    // The change-of-NIF dialog F_NIF, shown modal over the list.
    struct CambioNif {
        QString strNif; // in: the declarant's NIF; out: the new one when changed
        bool booSimplificado = false;
        QString strIdioma;
        bool booModificado = false; // out
    };
    std::function<void(QWidget* propietario, CambioNif& datos)> ModificarNif;

    // The invoice-book program for the selected declarant (button Facturas).
    std::function<void(F_DECLARANTE_LISTA& lista, const QString& strNif)> ActualizarParametrosFacturas;
    // A letter for the selected declarant: entry 1 to 3 of the "other options" menu.
    std::function<void(F_DECLARANTE_LISTA& lista, int intIndice)> DocumentoAdjunto;
};

// The registered entries of the run (those of varGlobal()).
ServiciosDeclarantes& serviciosDeclarantes();
