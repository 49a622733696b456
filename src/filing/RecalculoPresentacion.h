#pragma once

// What a filing run makes of a stored return it recalculates.

#include "core/DataSet.h"

#include <QString>

// Recalculates a return read for filing. True when the recalculation kept
// every figure the return's tables store, so that what is filed is what is
// stored (and what its result type, payment step and recording follow).
// Otherwise the return is not to be filed: strMotivo says so and tells the
// user to open it, in the language strIdioma. A recalculation that fails
// throws.
bool booRecalculadaComoGuardada(DataSet& colDatos, const QString& strIdioma, QString& strMotivo);
