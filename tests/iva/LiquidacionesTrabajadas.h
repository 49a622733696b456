#pragma once

// The worked model-300 returns: what the user types into the quarterly pages
// (bases, the quotas of boxes 17, 19 and 21, deductible VAT, the territory's
// share, quotas to compensate, a complementary return, surcharge and
// interest). The rules tests work out the quotas and the result of each by
// hand; the filing tests store each one and follow its boxes into the print
// module's data file.
#include "core/Value.h"

#include <array>
#include <cstdint>
#include <ostream>

namespace liquidaciones {

// Amounts in cents, rates and percentages in hundredths of a per cent.
using Cent = std::int64_t;

inline Value importe(Cent c) {
    return Value(Currency::fromTicks(c * 100));
}

inline const char* const kBases[] = {"RG_BI4", "RG_BI7", "RG_BI16", "RE_BI05",
                                     "RE_BI1", "RE_BI4", "RE_BI175"};
inline const char* const kDeducible[] = {"ID_INT", "ID_IMP", "ID_AI", "ID_REAGP", "ID_RI"};

struct Liquidacion {
    const char* nombre;
    std::array<Cent, 7> bases;
    Cent ai = 0, isp = 0, mod = 0; // quotas of boxes 17, 19 and 21
    std::array<Cent, 5> deducible = {};
    Cent porVnz = 10000; // per cent in hundredths
    Cent compensar = 0;
    bool complementaria = false;
    Cent ingresadoAntes = 0, recargo = 0, intereses = 0;
};
inline void PrintTo(const Liquidacion& c, std::ostream* os) {
    *os << c.nombre;
}

inline const Liquidacion kLiquidaciones[] = {
    {"solo16", {0, 0, 1000000, 0, 0, 0, 0}},
    {"al4ConMedioCentimo", {12345, 0, 0, 0, 0, 0, 0}},
    {"al7SinRedondeoArriba", {0, 100005, 0, 0, 0, 0, 0}},
    {"al16TresCentimos", {0, 0, 3, 0, 0, 0, 0}},
    {"al16CuatroCentimos", {0, 0, 4, 0, 0, 0, 0}},
    {"recargo05MedioCentimo", {0, 0, 0, 100, 0, 0, 0}},
    {"recargo175", {0, 0, 0, 0, 0, 0, 20000}},
    {"recargo175PocoMasDeNada", {0, 0, 0, 0, 0, 0, 20}},
    {"recargo4", {0, 0, 0, 0, 0, 3333, 0}},
    {"recargo1MedioCentimo", {0, 0, 0, 0, 15050, 0, 0}},
    {"todasLasFilas",
     {100000, 200000, 300000, 40000, 50000, 60000, 70000},
     1600,
     3200,
     -500,
     {50000, 10000, 2000, 300, 400}},
    {"deducibleMayorACompensar", {0, 0, 100000, 0, 0, 0, 0}, 0, 0, 0, {30000, 0, 0, 0, 0}},
    {"tercioDelTerritorio", {0, 0, 625006, 0, 0, 0, 0}, 0, 0, 0, {0, 0, 0, 0, 0}, 3333},
    {"compensaParte", {0, 0, 500000, 0, 0, 0, 0}, 0, 0, 0, {20000, 0, 0, 0, 0}, 10000, 30000},
    {"compensaTodo", {0, 0, 500000, 0, 0, 0, 0}, 0, 0, 0, {20000, 0, 0, 0, 0}, 10000, 60000},
    {"compensaMasQueLaCuota", {0, 0, 500000, 0, 0, 0, 0}, 0, 0, 0, {20000, 0, 0, 0, 0}, 10000, 95000},
    {"complementaria", {0, 0, 1000000, 0, 0, 0, 0}, 0, 0, 0, {}, 10000, 0, true, 50000},
    {"complementariaConRecargo", {0, 0, 1000000, 0, 0, 0, 0}, 0, 0, 0, {}, 10000, 0, true, 50000, 5555, 1234},
    {"recargoEIntereses", {0, 250000, 0, 0, 0, 0, 0}, 0, 0, 0, {}, 10000, 0, false, 0, 875, 1999},
    {"negativoConRecargoOlvidado",
     {0, 0, 10000, 0, 0, 0, 0},
     0,
     0,
     0,
     {90000, 0, 0, 0, 0},
     10000,
     0,
     false,
     0,
     5000,
     300},
    {"modificacionNegativa", {0, 0, 200000, 0, 0, 0, 0}, 0, 0, -20000, {1000, 0, 0, 0, 0}},
    {"territorioCero", {0, 0, 200000, 0, 0, 0, 0}, 0, 0, 0, {}, 0},
    {"grande", {0, 0, 123456789, 0, 0, 0, 0}, 0, 0, 0, {1234567, 0, 0, 0, 0}, 8765},
    {"mitadDeUnNegativo", {0, 0, 10000, 0, 0, 0, 0}, 0, 0, 0, {250001, 0, 0, 0, 0}, 5000},
    {"mitadDeTresCentimos", {0, 0, 0, 0, 0, 0, 0}, 3, 0, 0, {}, 5000},
    {"adquisicionesEInversion", {0, 0, 0, 0, 0, 0, 0}, 48000, 16000, 0, {0, 0, 48000, 0, 0}},
};

// x * r / 10000, half away from zero: an amount in cents at a rate in hundredths of a per cent.
inline Cent aPorcentaje(Cent x, Cent r) {
    const Cent p = x * r;
    const Cent q = p / 10000, resto = p % 10000;
    if (2 * (resto < 0 ? -resto : resto) >= 10000) return q + (p < 0 ? -1 : 1);
    return q;
}

inline const char* const kCuotas[] = {"RG_CT4", "RG_CT7", "RG_CT16", "RE_CT05",
                                      "RE_CT1", "RE_CT4", "RE_CT175"};
// 4 %, 7 %, 16 %; equivalence surcharge 0,5 %, 1 %, 4 %, 1,75 %.
inline const Cent kTipos[] = {400, 700, 1600, 50, 100, 400, 175};

// Box 22: each base at its rate, plus the quotas of boxes 17, 19 and 21.
inline Cent cuotaDevengada(const Liquidacion& l) {
    Cent devengada = l.ai + l.isp + l.mod;
    for (size_t i = 0; i < l.bases.size(); ++i)
        devengada += aPorcentaje(l.bases[i], kTipos[i]);
    return devengada;
}
// Box 28.
inline Cent cuotaDeducible(const Liquidacion& l) {
    Cent deducible = 0;
    for (Cent d : l.deducible)
        deducible += d;
    return deducible;
}

// Types the return's amounts: poner(object, field, value) for each one.
template <class Poner> void escribirLiquidacion(const Liquidacion& l, Poner poner) {
    const char* dec = "DECLARACION";
    const char* res = "DEC_300";
    for (size_t i = 0; i < l.bases.size(); ++i)
        poner(dec, kBases[i], importe(l.bases[i]));
    poner(dec, "AI_CT", importe(l.ai));
    poner(dec, "ISP_CT", importe(l.isp));
    poner(dec, "MOD_CT", importe(l.mod));
    for (size_t i = 0; i < l.deducible.size(); ++i)
        poner(dec, kDeducible[i], importe(l.deducible[i]));
    poner(dec, "POR_VNZ", importe(l.porVnz));
    poner(dec, "CUOTA_COMP", importe(l.compensar));
    poner(res, "AUT_COMP", Value(l.complementaria ? "S" : "N"));
    poner(res, "AC_ING_ANT", importe(l.ingresadoAntes));
    poner(res, "RECARGO", importe(l.recargo));
    poner(res, "INT_DEM", importe(l.intereses));
}

} // namespace liquidaciones
