#pragma once

#include "core/Currency.h"
#include "core/Database.h"

#include <QHash>
#include <QString>
#include <optional>

// The figures of the simplified regime that the yearly orders fix, read
// from the reference database by tax year: the amount per unit of each
// module of an epigraph (EPIG_310, EPIG_391), the percentages of the
// payment on account and of the minimum quota (PORCENTAJES_SIMPLIFICADO),
// the agricultural indexes (INDICES_AGRICOLAS) and the seasonal indexes
// (INDICES_TEMPORADA) and the percentage of the supported quotas of
// difficult justification (DIFICIL_JUSTIFICACION). No figure lives in code.
class TablasSimplificado {
public:
    // Reads the tables; a missing table is a RuntimeError.
    void cargar(Database& bd);

    struct Porcentajes {
        Currency curCuenta; // payment on account, per cent
        Currency curMinima; // minimum quota, per cent
    };
    struct Agricola {
        Currency curIndiceCuota; // per cent of the income
        Currency curCuenta;      // per cent of that quota
    };

    // The amount per unit of module m of a full epigraph in a module table
    // ("EPIG_310", "EPIG_391") for a year; an epigraph with an extension and
    // no rows of its own takes those of its six-character base. Nothing when
    // the table has no row for it.
    std::optional<Currency> importeUnidad(const QString& strTabla, const QString& strEjercicio,
                                          const QString& strEpigrafe, int intModulo) const;
    // Whether the table holds the epigraph (or its base) for the year.
    bool booEpigrafeConModulos(const QString& strTabla, const QString& strEjercicio,
                               const QString& strEpigrafe) const;
    // The percentages of a full epigraph for a year, with the same fall-back.
    std::optional<Porcentajes> porcentajes(const QString& strEjercicio, const QString& strEpigrafe) const;
    // The figures of an agricultural epigraph (the code of the list "SA"; an
    // extension behind its five characters is ignored).
    std::optional<Agricola> agricola(const QString& strEjercicio, const QString& strEpigrafe) const;
    // The seasonal index of a season type for a year.
    std::optional<Currency> indiceTemporada(const QString& strEjercicio, const QString& strCodigo) const;
    // The percentage of the accrued quota deductible as supported quotas of
    // difficult justification (annual return) for a year.
    std::optional<Currency> porcentajeDificilJustificacion(const QString& strEjercicio) const;

private:
    template <typename T>
    static const T* buscarConBase(const QHash<QString, T>& tabla, const QString& prefijo,
                                  const QString& epigrafe);

    QHash<QString, Currency> m_importes; // "table|year|epigraph|m"
    QHash<QString, bool> m_epigrafes;    // "table|year|epigraph"
    QHash<QString, Porcentajes> m_porcentajes;
    QHash<QString, Agricola> m_agricolas;
    QHash<QString, Currency> m_temporadas;
    QHash<QString, Currency> m_dificilJustificacion; // by year
};
