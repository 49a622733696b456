#pragma once

// The choices of the period dialog, apart from its widgets: which years and
// which periods it offers, and the dates of a period. A period is a
// one-character code: "0" the year, "1" to "4" the quarters, one letter per
// month. The reference lists "PERIODOS", "INI_PER" and "FIN_PER" give the
// codes, their texts and their start and end months.

#include "core/Collection.h"

#include <QList>
#include <QString>
#include <optional>

namespace ReglasPeriodo {

// A code that reads as a number (the year and the quarters).
bool booNumerico(const QString& strCodigo);

// The years a new return offers: 2006 and 2007 in the simplified regime, else 2005 to 2007.
QList<int> ejerciciosNuevo(bool booSimplificado);
// The years a stored return offers: a periodic one stays in 2007; an annual
// one may be 2005 or 2006, 2006 only in the simplified regime.
QList<int> ejerciciosGuardado(const QString& strPeriodoInicial, bool booSimplificado);
// The years that choosing tax-situation option k (3: simplified) reloads;
// none when that option reloads nothing.
std::optional<QList<int>> ejerciciosOpcion(int k, bool booAlta, const QString& strPeriodoSeleccionado);

struct Periodo {
    QString strCodigo;
    QString strTexto;
};
// The periods offered for the year, in start-month order: the whole year
// before 2007; in 2007 the months (monthly filers) or the quarters. A stored
// return keeps its kind (annual or periodic).
QList<Periodo> periodos(const Collection& colPeriodos, const Collection& colIniPer,
                        const QString& strEjercicio, bool booMensual, bool booSimplificado, bool booAlta,
                        const QString& strPeriodoInicial, const QString& strIdioma);

// The start and end dates of the period in the year ("1/4/2007", "30/6/2007").
// A list without the code leaves its date as it was; an empty year or period
// empties both.
void fechas(const Collection& colIniPer, const Collection& colFinPer, const QString& strPeriodo,
            const QString& strEjercicio, QString& strInicio, QString& strFin);

} // namespace ReglasPeriodo
