#pragma once

// The debug switch and the trace routines that the record classes call.
// The switch is set once at start-up; the traces never show anything.

#include "core/Collection.h"
#include "core/DataSet.h"
#include "core/Value.h"

#include <QString>

namespace B_Degub {

void EstablecerDepuracion(bool booActivar);
bool booDepuracion();

// The statements a record class is about to run ("SQL", a title such as
// "SQL para grabar el Declarante").
Value MostrarSQLDepuracion(const QString& strTipo, const QString& strTitulo, const Collection& colSentencias,
                           const QString& strIdioma);
// A data object's values, listed by the data-object component.
Value MostrarDatosDepuracion(const QString& strTitulo, const QString& strObjeto, const DataObject& objDatos,
                             const QString& strIdioma);
// The time a start-up step took, written to the standard error output when
// the debug switch is on (the program started with DEBUG), so that a slow
// start can be taken apart; nothing otherwise. The time counts from the
// previous mark, and the total from the first one.
void MarcarPasoArranque(const QString& strPaso);

// The display of a trace (type 1 statements, 2 object values): nothing is shown.
void MostrarDepuracion(const QString& strTipo, const QString& strTitulo, const Collection& colLineas,
                       const QString& strIdioma, int intTipoTraza);

} // namespace B_Degub
