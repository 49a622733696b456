#pragma once

// The filing of one open return, as the return editor calls it: the
// validation for a destination ("I" the Internet file, "P" the printed
// forms) and the filing itself. The filing part of the program registers
// both when the program starts; an entry left empty tells the user that
// filing is not available yet. The registry of a run is a member of
// VarGlobal.

#include "components/GestorPresentaciones.h"
#include "core/DataSet.h"

#include <QString>
#include <QStringList>
#include <functional>

struct ServiciosPresentacion {
    // Whether the return may be filed for that destination. True: textos
    // holds the warnings to confirm; False: the reasons for the refusal.
    std::function<bool(const DataSetPtr& colDatos, const QString& strTipo, const QString& strIdioma,
                       QStringList& textos)>
        booValidarPresentacion;

    // Files the return for that destination (print parameters, output, the
    // print module, the record of the filing). booVenzaNetMostrado comes back
    // True when an Internet filing showed the notice about the authority's
    // online filing service, which then keeps the focus.
    std::function<bool(const DataSetPtr& colDatos, const QString& strTipo, const QString& strIdioma,
                       bool& booVenzaNetMostrado)>
        booRealizarPresentacion;
};

// The registered entries of the run (those of varGlobal()).
ServiciosPresentacion& serviciosPresentacion();

// The filing object and the forms of the presentation component registered
// for the run (those of varGlobal()); handed to each new component.
ServiciosGestorPresentaciones& serviciosGestorPresentaciones();
