#pragma once

// What the returns list reaches in the return editor. The editor registers
// its entry when the program starts (or a test registers a stand-in); until
// then opening a return tells the user that the editor is not available.
// The registry of a run is a member of VarGlobal.

#include "core/DataSet.h"

#include <QString>
#include <functional>

class QWidget;

struct ServiciosDeclaraciones {
    // What a new editor receives before it is shown.
    struct Editor {
        DataSetPtr colDatos;          // the loaded return
        bool booSimplificado = false; // models "310" and "391"
        QString strIdioma;
        // Called each time the editor has moved the return to another year
        // or period, with the return under its new key; may be empty.
        std::function<void(const DataSetPtr& colDatos)> alCambiarClave;
    };
    // Called once when the editor has closed, with the data set it leaves
    // (the return as last stored; its key may have changed).
    using AlCerrar = std::function<void(const DataSetPtr& colDatos)>;
    // Opens the editor modeless, with parent as its owner; true when it is
    // open and alCerrar will be called.
    std::function<bool(QWidget* parent, const Editor& datos, AlCerrar alCerrar)> abrirEditor;
};

// The registered entries of the run (those of varGlobal()).
ServiciosDeclaraciones& serviciosDeclaraciones();
