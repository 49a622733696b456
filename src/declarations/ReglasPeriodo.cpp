/*
 * Turns the period dialog's rules into plain functions over the reference lists. periodos filters
 * "PERIODOS" by year, filer kind and whether the return is new or stored, then reorders what
 * passes by "INI_PER". fechas builds the two date strings from "INI_PER" and "FIN_PER". The year
 * functions return fixed lists and need no list at all.
 */
#include "ReglasPeriodo.h"

#include "core/Text.h"

namespace ReglasPeriodo {

namespace {
// An item of a reference list by its code; nullptr when the list has none.
CollectionPtr item(const Collection& lista, const QString& strCodigo) {
    // Items are keyed "K_" plus the code, so code "3" is looked up as "K_3".
    const Value* v = lista.find(QStringLiteral("K_") + strCodigo);
    return v ? v->as<Collection>() : nullptr;
}
} // namespace

bool booNumerico(const QString& strCodigo) {
    bool ok = false;
    // Blanks are trimmed first, so " 3" counts as numeric; "0" does too.
    trimBlanks(strCodigo).toInt(&ok);
    return ok;
}

QList<int> ejerciciosNuevo(bool booSimplificado) {
    return booSimplificado ? QList<int>{2006, 2007} : QList<int>{2005, 2006, 2007};
}

QList<int> ejerciciosGuardado(const QString& strPeriodoInicial, bool booSimplificado) {
    // Any initial period other than "0", the empty one included, counts as periodic.
    if (strPeriodoInicial != QLatin1String("0")) return {2007};
    return booSimplificado ? QList<int>{2006} : QList<int>{2005, 2006};
}

std::optional<QList<int>> ejerciciosOpcion(int k, bool booAlta, const QString& strPeriodoSeleccionado) {
    if (k == 3) {
        if (booAlta) return QList<int>{2006, 2007};
        // With no new return, a selected period other than "0" keeps the year at 2007; "0" gives
        // 2006.
        return strPeriodoSeleccionado != QLatin1String("0") ? QList<int>{2007} : QList<int>{2006};
    }
    // Other options reload only for a new return, with the full non-simplified list.
    if (booAlta) return ejerciciosNuevo(false);
    return std::nullopt;
}

QList<Periodo> periodos(const Collection& colPeriodos, const Collection& colIniPer,
                        const QString& strEjercicio, bool booMensual, bool booSimplificado, bool booAlta,
                        const QString& strPeriodoInicial, const QString& strIdioma) {
    // A year that does not read as a number gives 0, which matches neither 2006 nor 2007.
    const int ejercicio = trimBlanks(strEjercicio).toInt();
    const bool inicialAnual = strPeriodoInicial == QLatin1String("0");
    QList<Periodo> ofrecidos;
    for (int i = 1; i <= colPeriodos.count(); ++i) {
        const auto it = colPeriodos.objectAt<Collection>(i);
        const QString codigo = it->text(QStringLiteral("CODIGO"));
        bool ofrecido = false;
        // The year code is never offered for 2007. Before that a new return always gets it; a
        // stored annual return gets it, and in the simplified regime only for 2006.
        if (codigo == QLatin1String("0")) {
            if (strEjercicio != QLatin1String("2007")) {
                if (booAlta)
                    ofrecido = true;
                else if (booSimplificado)
                    ofrecido = ejercicio == 2006 && inicialAnual;
                else
                    ofrecido = inicialAnual;
            }
        } else if (ejercicio == 2007 && booNumerico(codigo) != booMensual) {
            // In 2007 a stored annual return gets no months or quarters.
            ofrecido = booAlta || !inicialAnual;
        }
        if (ofrecido)
            ofrecidos.append({codigo, it->text(spanishWhenC(strIdioma) ? QStringLiteral("DES_CAS")
                                                                       : QStringLiteral("DES_EUS"))});
    }
    // In the order of the start months.
    QList<Periodo> resultado;
    // Codes absent from "INI_PER" are dropped here.
    for (int i = 1; i <= colIniPer.count(); ++i) {
        const QString codigo = colIniPer.objectAt<Collection>(i)->text(QStringLiteral("CODIGO"));
        for (const Periodo& p : ofrecidos)
            if (p.strCodigo == codigo) {
                resultado.append(p);
                break;
            }
    }
    return resultado;
}

void fechas(const Collection& colIniPer, const Collection& colFinPer, const QString& strPeriodo,
            const QString& strEjercicio, QString& strInicio, QString& strFin) {
    if (strPeriodo.isEmpty() || strEjercicio.isEmpty()) {
        strInicio.clear();
        strFin.clear();
        return;
    }
    // Day 1, the month from the "INI_PER" item's DES_EUS, then the year.
    if (const CollectionPtr ini = item(colIniPer, strPeriodo))
        strInicio =
            QStringLiteral("1/") + ini->text(QStringLiteral("DES_EUS")) + QLatin1Char('/') + strEjercicio;
    // The day comes from DES_CAS and the month from DES_EUS. DES_CAS "30", DES_EUS "6" and year
    // "2007" give "30/6/2007".
    if (const CollectionPtr fin = item(colFinPer, strPeriodo))
        strFin = fin->text(QStringLiteral("DES_CAS")) + QLatin1Char('/') +
                 fin->text(QStringLiteral("DES_EUS")) + QLatin1Char('/') + strEjercicio;
}

} // namespace ReglasPeriodo
