#pragma once

// The worked annual summaries (model 390): what the user types into the
// accrued-tax, deductible-tax, adjustments and result pages of the year
// (bases, the quotas of boxes 17, 19 and 21, deductible VAT, the territorial
// table, quotas to compensate from earlier years, what the periodic returns
// paid and were refunded, the result type chosen from the list, a
// complementary return, surcharge and interest). The rules tests work out
// each one's boxes by hand from the rates and the formulas.
#include "LiquidacionesTrabajadas.h"

#include <array>
#include <ostream>

namespace liquidaciones {

inline const char* const kTerritorios[] = {"COM", "SUR", "MAR", "VNZ", "TOL"};

struct LiquidacionAnual {
    const char* nombre;
    std::array<Cent, 7> bases;
    Cent ai = 0, isp = 0, mod = 0; // quotas of boxes 17, 19 and 21
    std::array<Cent, 5> deducible = {};
    // The territorial table: volume in cents and percentage in hundredths,
    // common territory, Surtena, Marbelia, Venzaro, Tolvesa.
    std::array<Cent, 5> volumenes = {};
    std::array<Cent, 5> porcentajes = {};
    Cent compensar = 0;           // box 52
    Cent ingresado = 0;           // box 54, paid by the periodic returns
    Cent devuelto = 0;            // box 55, refunded to the periodic returns
    const char* tipoElegido = ""; // "C" or "D", chosen from the list for a negative result
    bool complementaria = false;
    Cent ingresadoAntes = 0, recargo = 0, intereses = 0;
    Cent devueltoAntes = 0; // box 62, refunded to the earlier return
};
inline void PrintTo(const LiquidacionAnual& c, std::ostream* os) {
    *os << c.nombre;
}

// One administration (blank table), several, compensation from earlier
// years, and results to pay, to compensate, to refund, nil and complementary.
inline const LiquidacionAnual kLiquidacionesAnuales[] = {
    {"unaAdministracionAIngresar", {0, 0, 1000000, 0, 0, 0, 0}, 0, 0, 0, {60000}, {}, {}, 0, 75000},
    {"unaAdministracionTodoIngresado", {0, 0, 1000000, 0, 0, 0, 0}, 0, 0, 0, {60000}, {}, {}, 0, 100000},
    {"unaAdministracionADevolver", {0, 5000000, 0, 0, 0, 0, 0}, 0, 0, 0, {500000}, {}, {}, 0, 20000, 0, "D"},
    {"unaAdministracionACompensar", {0, 5000000, 0, 0, 0, 0, 0}, 0, 0, 0, {500000}, {}, {}, 0, 20000, 0, "C"},
    {"soloVenzaroEnLaTabla",
     {0, 0, 1000000, 0, 0, 0, 0},
     0,
     0,
     0,
     {60000},
     {0, 0, 0, 8000000, 0},
     {0, 0, 0, 10000, 0},
     0,
     75000},
    {"dosAdministraciones",
     {0, 0, 1234567, 0, 0, 0, 0},
     0,
     0,
     0,
     {12345},
     {30000000, 0, 0, 20000000, 0},
     {6000, 0, 0, 4000, 0},
     0,
     30000},
    {"cuartoEnVenzaroMedioCentimo",
     {0, 0, 0, 0, 0, 0, 0},
     1000006,
     0,
     0,
     {},
     {0, 0, 0, 100, 300},
     {0, 0, 0, 2500, 7500}},
    {"cuartoEnVenzaroMedioCentimoNegativo",
     {0, 0, 0, 0, 0, 0, 0},
     0,
     0,
     0,
     {1000006},
     {0, 0, 0, 100, 300},
     {0, 0, 0, 2500, 7500},
     0,
     0,
     0,
     "D"},
    {"cincoAdministraciones",
     {100000, 200000, 3000000, 0, 0, 0, 0},
     0,
     0,
     0,
     {100000},
     {1000000, 2000000, 3000000, 2500000, 1500000},
     {1000, 2000, 3000, 2500, 1500},
     0,
     10000},
    {"porcentajesQueNoSuman100",
     {0, 0, 2000000, 0, 0, 0, 0},
     0,
     0,
     0,
     {},
     {4000000, 0, 0, 5000000, 0},
     {4000, 0, 0, 5000, 0},
     0,
     100000},
    {"soloVolumenesSinPorcentajes",
     {0, 0, 2000000, 0, 0, 0, 0},
     0,
     0,
     0,
     {},
     {4000000, 0, 0, 5000000, 0},
     {},
     0,
     10000,
     0,
     "C"},
    {"compensaParteDeAnteriores", {0, 0, 5000000, 0, 0, 0, 0}, 0, 0, 0, {200000}, {}, {}, 300000, 400000},
    {"compensaMasQueLaCuota", {0, 0, 5000000, 0, 0, 0, 0}, 0, 0, 0, {200000}, {}, {}, 950000, 0, 0, "C"},
    {"devolucionesDeLosPeriodos", {0, 0, 3000000, 0, 0, 0, 0}, 0, 0, 0, {550000}, {}, {}, 0, 100000, 80000},
    {"complementariaAIngresar",
     {0, 0, 1000000, 0, 0, 0, 0},
     0,
     0,
     0,
     {},
     {},
     {},
     0,
     100000,
     0,
     "",
     true,
     30000},
    {"complementariaConRecargoEIntereses",
     {0, 0, 1000000, 0, 0, 0, 0},
     0,
     0,
     0,
     {},
     {},
     {},
     0,
     100000,
     0,
     "",
     true,
     30000,
     1555,
     1234},
    {"recargoOlvidadoConResultadoACompensar",
     {0, 0, 100000, 0, 0, 0, 0},
     0,
     0,
     0,
     {900000},
     {},
     {},
     0,
     0,
     0,
     "C",
     false,
     0,
     5000,
     300},
    {"todasLasFilasDelDevengo",
     {100000, 200000, 300000, 40000, 50000, 60000, 70000},
     1600,
     3200,
     -500,
     {50000, 10000, 2000, 300, 400},
     {},
     {},
     0,
     30000},
    {"regularizacionDeInversionesNegativa",
     {0, 0, 1000000, 0, 0, 0, 0},
     0,
     0,
     0,
     {100000, 0, 0, 0, -25000},
     {},
     {},
     0,
     50000},
    // 10.000,00 at 16 % = 1.600,00 less 4.000,00 deductible: 2.400,00 to
    // refund, chosen; the earlier return was refunded 3.000,00, so this
    // complementary return pays back 600,00.
    {"complementariaTrasDevolucion",
     {0, 0, 1000000, 0, 0, 0, 0},
     0,
     0,
     0,
     {400000},
     {},
     {},
     0,
     0,
     0,
     "D",
     true,
     0,
     0,
     0,
     300000},
    // The same 2.400,00 to refund, and the earlier return was refunded just
    // 2.400,00: 0 - 2.400,00 - 0 + 2.400,00 = 0 left to pay back (box 63)
    // and no debt (box 66): a zero result, filed with the refund now due
    // (59) and what was refunded (62).
    {"complementariaSinResultado",
     {0, 0, 1000000, 0, 0, 0, 0},
     0,
     0,
     0,
     {400000},
     {},
     {},
     0,
     0,
     0,
     "D",
     true,
     0,
     0,
     0,
     240000},
    // Half the difference in Venzaro: (2.000,00 - 5.000,00) x 50 % = -1.500,00,
    // plus 100,00 refunded in the year's periods = -1.400,00 to refund; the
    // earlier return was refunded 1.450,55: 50,55 to pay back.
    {"complementariaTrasDevolucionConTabla",
     {0, 0, 1250000, 0, 0, 0, 0},
     0,
     0,
     0,
     {500000},
     {1000000, 0, 0, 1000000, 0},
     {5000, 0, 0, 5000, 0},
     0,
     0,
     10000,
     "D",
     true,
     0,
     0,
     0,
     145055},
    {"grande",
     {0, 0, 123456789, 0, 0, 0, 0},
     0,
     0,
     0,
     {1234567},
     {50000, 0, 0, 50000, 0},
     {3333, 0, 0, 6667, 0}},
};

// Types the return's amounts: poner(object, field, value) for each one.
template <class Poner> void escribirLiquidacionAnual(const LiquidacionAnual& l, Poner poner) {
    const char* a = "DEC_390";
    for (size_t i = 0; i < l.bases.size(); ++i)
        poner(a, kBases[i], importe(l.bases[i]));
    poner(a, "AI_CT", importe(l.ai));
    poner(a, "ISP_CT", importe(l.isp));
    poner(a, "MOD_CT", importe(l.mod));
    for (size_t i = 0; i < l.deducible.size(); ++i)
        poner(a, kDeducible[i], importe(l.deducible[i]));
    for (size_t i = 0; i < 5; ++i) {
        const std::string t = kTerritorios[i];
        poner(a, ("VOL_OPER_" + t).c_str(), importe(l.volumenes[i]));
        poner(a, ("POR_" + t).c_str(), importe(l.porcentajes[i]));
    }
    poner(a, "CTA_COMP", importe(l.compensar));
    poner(a, "ING_OVD", importe(l.ingresado));
    poner(a, "DEV_OVD", importe(l.devuelto));
    poner(a, "TIPO_RES", Value(QLatin1String(l.tipoElegido)));
    poner(a, "AUT_COMP", Value(l.complementaria ? "S" : "N"));
    poner(a, "AC_ING_ANT", importe(l.ingresadoAntes));
    poner(a, "AC_DEV_ANT", importe(l.devueltoAntes));
    poner(a, "RECARGO", importe(l.recargo));
    poner(a, "INTDEM", importe(l.intereses));
}

} // namespace liquidaciones
