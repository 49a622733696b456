#pragma once

// A stored return recalculated: whether the tax component's figures are
// those the return's own tables hold.

#include "core/DataSet.h"

// Recalculates the return of colDatos (the tax component's
// RecalcularDeclaracion) and tells whether that changed what the return's
// own tables store: a value of an object or a row of the tables of its
// model (DECLARACIONES, the model's table, its invoice books, its pro-rata
// lines) that the store would now write otherwise than it was read. What
// the model does not store (the summary, a 330's unused 331 object) is no
// stored figure. A field added, dropped or moved counts as changed. A
// recalculation that fails throws, as RecalcularDeclaracion does.
bool booRecalculoCambiaLoGuardado(DataSet& colDatos);
