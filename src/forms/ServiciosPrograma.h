#pragma once

#include "core/Collection.h"

#include <QString>
#include <functional>

class Mdi;
class VentanaHija;

// What the parts of the program built on top of start-up and the main
// window plug into them: the windows and operations behind the main
// window's menu entries and two steps of start-up. Each part registers its
// entries when the program starts (the executable's main()); the registry
// of a run is a member of VarGlobal, so a new VarGlobal starts with none. An entry left
// empty is a step that does nothing and a menu entry that is not offered.
struct ServiciosPrograma {
    // What a new declarant list F_DECLARANTE_LISTA receives before it is shown.
    struct ListaDeclarantes {
        QString strIdioma;
        bool booNuevo = false;
        QString strNifSeleccionado;
        CollectionPtr colAcotacion; // nullptr: the list keeps its own empty one
    };

    // A new declarant list with its members set, not yet shown.
    std::function<VentanaHija*(const ListaDeclarantes&)> nuevaListaDeclarantes;

    // Backup and restore of the user database (mnuHacerCop, mnuRecuperarCop).
    std::function<void(Mdi&)> HacerCopiaSeguridad;
    std::function<void(Mdi&)> RecuperarCopiaSeguridad;
    // The filing list of the presentation component (mnuInternet); the main
    // window is disabled while the list runs.
    std::function<void(Mdi&)> ListaPresentaciones;
    // The three letters without declarant data, in the main window's language
    // (mnuEscrito, mnuRequer, mnuRecurso).
    std::function<void(const QString& strIdioma)> EscritoRectificacion;
    std::function<void(const QString& strIdioma)> ContestacionRequerimiento;
    std::function<void(const QString& strIdioma)> RecursoReposicion;
    // The update window F_ACTUALIZADOR, shown modal; True (its booDescargarse)
    // when the program is to end for the update.
    std::function<bool(Mdi&, const QString& strIdioma)> Actualizador;

    // The letter concepts of the language (colConceptos, strConceptoADJ8):
    // at start-up and on a change of language.
    std::function<void(const QString& strIdioma)> CargarConceptos;
    // The previous year's data, offered on the first run of the first
    // workstation; returns when the import dialog has closed.
    std::function<void(const QString& strIdioma)> RecuperarDatosEjercicioAnterior;
    // Once the tax component is ready, after the previous year's data: the
    // stored returns get the amounts that an earlier build did not keep.
    std::function<void()> CompletarDeclaraciones;
};

// The registered entries of the run (those of varGlobal()).
ServiciosPrograma& serviciosPrograma();
