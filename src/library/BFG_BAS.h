#pragma once

// Query rows read straight into collections, and the fixed notices of the
// previous-year import.

#include "core/Collection.h"
#include "core/Database.h"
#include "core/Value.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace BFG_BAS {

// Empties the result and adds one row collection per row: each field's
// value as text ("" for null, integers as digits, reals with ".") under the
// field's name trimmed and upper-cased, in field order. With key fields
// ("NIF,EJERCICIO") a row is stored under their values trimmed, upper-cased
// and joined with "_". Stops after maxRows rows when that is above 0. Values
// go into the query as bound parameters, never into its text. False after
// any failure (shown in a box); a row whose key repeats is left out and the
// reading goes on.
bool booBAS_CargarColeccion(Database& database, Collection& result, const QString& sql, std::int32_t maxRows,
                            const QString& keyFields, const std::vector<Value>& parameters = {});

bool booPreguntarRecuperarSinInstalacion(const QString& strIdioma = QStringLiteral("C"));
void AvisarBDNoCorresponde();

} // namespace BFG_BAS

namespace Actualizador {
// Model 310 is always offered.
bool booModelo310Activo(const QString& iniPath);
} // namespace Actualizador
