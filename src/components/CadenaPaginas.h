#pragma once

// The page chains of the returns: which page a step of the return editor
// opens for a model, and the steps before and after it. The editor follows
// this table from page to page, and the tax-calculation component takes from
// it the screens of a model's return in chain order; both read this one
// table.
#include "core/Text.h"

#include <QString>
#include <QStringList>
#include <iterator>
#include <optional>
#include <vector>

namespace CadenaPaginas {

struct Fila {
    int paso;
    const char* modelos; // blank-separated; nullptr: a step that opens its page whatever the model
    const char* pagina;
    int anterior; // -1: none
    int siguiente;
    // The screen under which the tax component knows the page, when it is
    // not the page's name (the annual variants of the first two pages).
    const char* pantalla = nullptr;
};

// The first row of a step that fits the model wins.
inline constexpr Fila kFilas[] = {
    {3, "390", "F_DEVEN", -1, 4, "F_DEVEN_390"},
    {3, nullptr, "F_DEVEN", -1, 4},
    {4, "390", "F_DEDU", 3, 5, "F_DEDU_390"},
    {4, nullptr, "F_DEDU", 3, 5},
    {5, "300 320", "F_REGU2", 4, 6},
    {5, "330 331", "F_REGU3", 4, 6},
    {5, "390", "F_REGU1", 4, 6},
    {6, "300 320 330", "F_RESUL2", 5, -1},
    {6, "331", "F_RESUL3", 5, -1},
    {6, "390", "F_RESUL1", 5, 7},
    {7, "390", "F_INFA", 6, 8},
    {8, "390", "F_OPERESP", 7, 9},
    {9, "390", "F_LIBFAC", 8, -1},
    {9, "391", "F_LIBFAC", 16, -1},
    {13, "310", "F_ACT1", -1, 88},
    {13, "391", "F_ACT3", -1, 99},
    {88, nullptr, "F_ACT2", 13, 14},
    {99, nullptr, "F_ACT4", 13, 999},
    {999, nullptr, "F_REGU5", 99, 14},
    {14, "310", "F_ACT_RG1", 88, 15},
    {14, "391", "F_ACT_RG", 999, 15},
    {15, "310", "F_REGU4", 14, 16},
    {15, "391", "F_REGU6", 14, 16},
    {16, "310", "F_RESUL4", 15, -1},
    {16, "391", "F_RESUL5", 15, 9},
};

// The models and the step at which each one's chain begins.
struct Modelo {
    const char* modelo;
    int primerPaso;
};
inline constexpr Modelo kModelos[] = {{"300", 3}, {"320", 3},  {"330", 3}, {"331", 3},
                                      {"390", 3}, {"310", 13}, {"391", 13}};

} // namespace CadenaPaginas

// One step of a chain for a model: its page, the screen the tax component
// knows the page by, and the steps before and after it (-1: none).
struct PasoCadena {
    int paso;
    QString strPagina;
    int anterior;
    int siguiente;
    QString strPantalla;
};

// The row of that step for that model; none when the model has no page there.
inline std::optional<PasoCadena> pasoCadena(int paso, const QString& strModelo) {
    const QString modelo = trimBlanks(strModelo);
    for (const CadenaPaginas::Fila& f : CadenaPaginas::kFilas) {
        if (f.paso != paso) continue;
        if (f.modelos &&
            (modelo.isEmpty() || !QString::fromLatin1(f.modelos).split(QLatin1Char(' ')).contains(modelo)))
            continue;
        return PasoCadena{f.paso, QString::fromLatin1(f.pagina), f.anterior, f.siguiente,
                          QString::fromLatin1(f.pantalla ? f.pantalla : f.pagina)};
    }
    return std::nullopt;
}

// A model's whole chain, first page to last; empty for a model that has none.
inline std::vector<PasoCadena> cadenaModelo(const QString& strModelo) {
    std::vector<PasoCadena> cadena;
    const QString modelo = trimBlanks(strModelo);
    for (const CadenaPaginas::Modelo& m : CadenaPaginas::kModelos) {
        if (modelo != QLatin1String(m.modelo)) continue;
        // Bounded by the table's size: a row that led back would not loop.
        int paso = m.primerPaso;
        for (size_t n = 0; paso > 0 && n < std::size(CadenaPaginas::kFilas); ++n) {
            const std::optional<PasoCadena> p = pasoCadena(paso, modelo);
            if (!p) break;
            cadena.push_back(*p);
            paso = p->siguiente;
        }
    }
    return cadena;
}

// Every page and every screen the chains name, each once.
inline QStringList paginasCadenas() {
    QStringList nombres;
    for (const CadenaPaginas::Fila& f : CadenaPaginas::kFilas)
        for (const char* n : {f.pagina, f.pantalla})
            if (n && !nombres.contains(QLatin1String(n))) nombres << QLatin1String(n);
    return nombres;
}
