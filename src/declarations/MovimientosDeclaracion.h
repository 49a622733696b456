#pragma once

// Operations on a stored return that touch several of its records: the move
// to another year or period and the copy. Each is one unit of work on the
// user database: the old key's delete, the new key's insert, the pro-rata
// lines and the new sequence number commit together or not at all. A
// failure is shown once and leaves the database and the caller's data as
// they were.

#include "clsDeclaracion.h"
#include "core/DataSet.h"

#include <QString>

// Moves the stored return of the editor to the year and period held in
// colDatosGuardados (the period dialog's data set, otherwise the return as
// the editor holds it). objDeclaracion holds the previous key. The same
// year and period: the return is updated in place. Otherwise it is deleted
// under the previous key and inserted under the new one with the next free
// sequence number; a 390 return takes its pro-rata lines along, and a 391
// return moved to another year has its user quotas zeroed. On success
// objDeclaracion's members and colDatosGuardados hold the new key: the
// editor then takes colDatosGuardados as its data set and refreshes once.
// On failure (told once) both are left as they were and the editor keeps
// its own data set.
bool booCambiarEjercicioPeriodo(clsDeclaracion& objDeclaracion, const DataSetPtr& colDatosGuardados,
                                const QString& strIdioma);

// Copies the stored return that filaOrigen addresses (a returns-list row
// or a "DECLARACION" object) of the declarant colDeclarante: the copy gets
// the next free sequence number of the same key, and a 390 copy the
// source's pro-rata lines. On success colCopia is the copy's data set (for
// the list to reload and select it) and, when the source had been filed,
// the notice "PAN" 72 + " " + "PAN" 73 titled "PAN" 71 has been shown. On
// failure nothing is stored, the user has been told once, and colCopia is
// left as it was (the list does not reload).
bool booCopiarDeclaracion(const DataObjectPtr& colDeclarante, const Collection& filaOrigen,
                          const QString& strIdioma, DataSetPtr& colCopia);
