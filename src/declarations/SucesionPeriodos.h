#pragma once

// Which stored return follows an open one, for the notice the return editor
// shows when a return that carried an amount forward stops doing so while
// the next return has already taken it over. The returns list's own
// carry-forward notice looks the other way (the previous return) with a
// table of its own; the two tables are not each other's inverse.

#include "core/Collection.h"

#include <QString>

namespace SucesionPeriodos {

// The key of the next return: its model, year and period.
struct ClavePosterior {
    QString strModelo;
    int lngEjercicio = 0;
    QString strPeriodo;
};

// The code of the monthly period after periodo, from the reference list
// "INI_PER" (items "K_" + code: code, days, starting month, in month
// order); "" when no month follows. A code missing from the list is a
// RuntimeError.
QString strMesPosterior(const QString& strPeriodo, const Collection& iniPer);

// The return that follows the open one (model, year, period).
ClavePosterior clavePosterior(const QString& strModelo, int lngEjercicio, const QString& strPeriodo,
                              const Collection& iniPer);

// Where the next return of that model keeps the amount it compensated
// from the period before: its table and column.
struct ImporteCompensado {
    QString strTabla;
    QString strColumna;
};
ImporteCompensado importeCompensado(const QString& strModelo);

} // namespace SucesionPeriodos
