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

// The editor's store of its open return, as the filing of it calls it:
// the return stored and, in the store's own unit of work, leer called
// after the store, before any other workstation can write. False when the
// store failed (it has told the user) or leer threw; then nothing is stored.
using GuardadoPresentacion = std::function<bool(const std::function<void()>& leer)>;

struct ServiciosPresentacion {
    // Whether the return may be filed for that destination. True: textos
    // holds the warnings to confirm; False: the reasons for the refusal.
    std::function<bool(const DataSetPtr& colDatos, const QString& strTipo, const QString& strIdioma,
                       QStringList& textos)>
        booValidarPresentacion;

    // Files the return for that destination (print parameters, output, the
    // print module, the record of the filing). It stores the return first
    // through guardar, reading what it files in the store's unit of work: a
    // return that could not be stored is not filed. booVenzaNetMostrado
    // comes back True when an Internet filing showed the notice about the
    // authority's online filing service, which then keeps the focus.
    std::function<bool(const DataSetPtr& colDatos, const QString& strTipo, const QString& strIdioma,
                       const GuardadoPresentacion& guardar, bool& booVenzaNetMostrado)>
        booRealizarPresentacion;
};

// The registered entries of the run (those of varGlobal()).
ServiciosPresentacion& serviciosPresentacion();

// The filing object and the forms of the presentation component registered
// for the run (those of varGlobal()); handed to each new component.
ServiciosGestorPresentaciones& serviciosGestorPresentaciones();
