#pragma once

// The worked model-310 returns: what the user types into the five pages (an
// activity by modules, the commission activity, an agricultural activity,
// the general-regime part, the totals' own boxes, a complementary return,
// surcharge and interest). The payment on account of each activity is worked
// out by hand below from the figures of the reference tables
// (data/reference/520 and 531 to 533); the rules test works out every
// other box from them by hand, and the filing test follows each return's
// boxes into the print module's data file.
#include "LiquidacionesTrabajadas.h"

#include <array>
#include <ostream>

namespace liquidaciones {

struct Liquidacion310 {
    const char* nombre;
    int ejercicio = 2007;
    // Activity 1 by modules: full epigraph, units of modules 1 to 6, correction index.
    const char* epigrafe = "";
    std::array<const char*, 6> modulos = {"", "", "", "", "", ""};
    const char* indice = "";
    Cent ingresoModulos = 0; // its payment on account, by hand
    // The commission activity: epigraph, the quarter's commissions.
    const char* epigrafeComisiones = "";
    Cent comisiones = 0, ingresoComisiones = 0;
    // Agricultural activity 1: code, the quarter's income.
    const char* agricola = "";
    Cent ingresosAgricolas = 0, ingresoAgricola = 0;
    // Boxes 69, 70, 71, 73, 80 and 81.
    Cent adquisiciones = 0, transmisiones = 0, inversion = 0, activosFijos = 0, entregas = 0, compensar = 0;
    // The leasing (boxes 75 and 78), the manual mark and the quota typed by hand (box 77).
    Cent base = 0;
    const char* manual = "";
    Cent cuotaManual = 0;
    Cent deducible = 0;
    bool complementaria = false;
    Cent ingresadoAntes = 0, recargo = 0, intereses = 0;
};
inline void PrintTo(const Liquidacion310& c, std::ostream* os) {
    *os << c.nombre << " (" << c.ejercicio << ")";
}

// Figures used: 141910 modules 1500, 2800, 90, 15, payment 4 % (2005, 2006),
// 5 % (2007); 141920 the same in 2005 and 2006, 1550, 2890, 93, 15.50 in
// 2007; 164210 1550, 2890, 13, 93, 3 % (2007); 167140 modules 1500, 2800, 90, 210, 250, 6 % (2007), with a
// correction index; commission epigraph 164680 3 % (2007); agricultural
// 01100 index 2 %, payment 35 % (2007); 911001 index 6 %, payment 30 % (2006).
inline const Liquidacion310 kLiquidaciones310[] = {
    // 1x1500 + 2x2800 + 100x90 + 50x15 = 16850; x 5 % = 842.50
    {.nombre = "modulos2007",
     .epigrafe = "141910",
     .modulos = {"1", "2", "100", "50", "", ""},
     .ingresoModulos = 84250},
    // the same units in 2005 and 2006: 16850 x 4 % = 674.00
    {.nombre = "modulos2005",
     .ejercicio = 2005,
     .epigrafe = "141910",
     .modulos = {"1", "2", "100", "50", "", ""},
     .ingresoModulos = 67400},
    // 141920, whose 2007 amounts are the year's own (1550, 2890, 93, 15.50;
    // 5 %): 1550 + 2x2890 + 100x93 + 50x15.50 = 17405; x 5 % = 870.25
    {.nombre = "importesPropios2007",
     .epigrafe = "141920",
     .modulos = {"1", "2", "100", "50", "", ""},
     .ingresoModulos = 87025},
    // the same units in 2006 (1500, 2800, 90, 15; 4 %): 16850 x 4 % = 674.00
    {.nombre = "mismasUnidades2006",
     .ejercicio = 2006,
     .epigrafe = "141920",
     .modulos = {"1", "2", "100", "50", "", ""},
     .ingresoModulos = 67400},
    // 164210 in 2007 (1550, 2890, 13, 93; 3 %): 1550 + 2890 + 10x13 + 4x93 = 4942; x 3 % = 148.26
    {.nombre = "importesPropios2007Bis",
     .epigrafe = "164210",
     .modulos = {"1", "1", "10", "4", "", ""},
     .ingresoModulos = 14826},
    // 2x1500 + 2800 + 40x90 + 10x210 + 8x250 = 13500; x 0.90 = 12150; x 6 % = 729.00
    {.nombre = "indiceCorrector",
     .epigrafe = "167140",
     .modulos = {"2", "1", "40", "10", "8", ""},
     .indice = "0.9",
     .ingresoModulos = 72900},
    // 12345.67 x 3 % = 370.3701: 370.37
    {.nombre = "comisionista",
     .epigrafeComisiones = "164680",
     .comisiones = 1234567,
     .ingresoComisiones = 37037},
    // 25000 x 2 % = 500; x 35 % = 175.00
    {.nombre = "agricola", .agricola = "01100", .ingresosAgricolas = 2500000, .ingresoAgricola = 17500},
    // 8000 x 6 % = 480; x 30 % = 144.00
    {.nombre = "agricolaConExtension2006",
     .ejercicio = 2006,
     .agricola = "911001",
     .ingresosAgricolas = 800000,
     .ingresoAgricola = 14400},
    // 842.50 + 370.37 + 175.00 = 1387.87
    {.nombre = "modulosComisionesYAgricola",
     .epigrafe = "141910",
     .modulos = {"1", "2", "100", "50", "", ""},
     .ingresoModulos = 84250,
     .epigrafeComisiones = "164680",
     .comisiones = 1234567,
     .ingresoComisiones = 37037,
     .agricola = "01100",
     .ingresosAgricolas = 2500000,
     .ingresoAgricola = 17500},
    // leasing only: 10000 x 16 % = 1600; less 300 deductible
    {.nombre = "arrendamiento", .base = 1000000, .deducible = 30000},
    // 1234.53 x 16 % = 197.5248: 197.52
    {.nombre = "arrendamientoRedondeo", .base = 123453},
    // 1234.59 x 16 % = 197.5344: 197.53; 0.04 x 16 % = 0.0064: 0.01
    {.nombre = "arrendamientoRedondeoArriba", .base = 123459},
    {.nombre = "arrendamientoCuatroCentimos", .base = 4},
    // the quota typed by hand stays
    {.nombre = "cuotaManual", .base = 1000000, .manual = "S", .cuotaManual = 150000, .deducible = 10000},
    // a lowercase "n" is manual too
    {.nombre = "cuotaManualMinuscula", .base = 1000000, .manual = "n", .cuotaManual = 155000},
    // "N" computes it: the typed quota is replaced
    {.nombre = "cuotaCalculadaConN", .base = 1000000, .manual = "N", .cuotaManual = 155000},
    // the general regime gives back more than it accrues
    {.nombre = "regimenGeneralNegativo",
     .ejercicio = 2005,
     .epigrafe = "141910",
     .modulos = {"1", "2", "100", "50", "", ""},
     .ingresoModulos = 67400,
     .base = 100000,
     .deducible = 50000},
    {.nombre = "ajustesDelSimplificado",
     .epigrafe = "141910",
     .modulos = {"1", "2", "100", "50", "", ""},
     .ingresoModulos = 84250,
     .adquisiciones = 10000,
     .transmisiones = 5000,
     .inversion = 2500,
     .activosFijos = 30000,
     .entregas = 500000},
    {.nombre = "activosFijosMayores",
     .agricola = "01100",
     .ingresosAgricolas = 2500000,
     .ingresoAgricola = 17500,
     .activosFijos = 40000},
    {.nombre = "compensaParte",
     .epigrafe = "141910",
     .modulos = {"1", "2", "100", "50", "", ""},
     .ingresoModulos = 84250,
     .compensar = 50000},
    {.nombre = "compensaTodo",
     .epigrafe = "141910",
     .modulos = {"1", "2", "100", "50", "", ""},
     .ingresoModulos = 84250,
     .compensar = 84250},
    {.nombre = "compensaMasQueLaCuota",
     .epigrafe = "141910",
     .modulos = {"1", "2", "100", "50", "", ""},
     .ingresoModulos = 84250,
     .compensar = 100000},
    {.nombre = "complementaria",
     .epigrafe = "141910",
     .modulos = {"1", "2", "100", "50", "", ""},
     .ingresoModulos = 84250,
     .complementaria = true,
     .ingresadoAntes = 50000},
    {.nombre = "complementariaConRecargo",
     .epigrafe = "141910",
     .modulos = {"1", "2", "100", "50", "", ""},
     .ingresoModulos = 84250,
     .complementaria = true,
     .ingresadoAntes = 50000,
     .recargo = 5555,
     .intereses = 1234},
    {.nombre = "recargoEIntereses", .base = 1000000, .recargo = 875, .intereses = 1999},
    // surcharge and interest left from a result to pay are not counted
    {.nombre = "aCompensarConRecargoOlvidado",
     .epigrafe = "141910",
     .modulos = {"1", "2", "100", "50", "", ""},
     .ingresoModulos = 84250,
     .compensar = 100000,
     .recargo = 5000,
     .intereses = 300},
    {.nombre = "sinNada"},
};

// Types the return's entries: poner(object, field, value) for each one.
template <class Poner> void escribirLiquidacion310(const Liquidacion310& l, Poner poner) {
    const char* m = "DEC_310";
    auto texto = [](const char* t) { return Value(QString::fromLatin1(t)); };
    auto real = [](const char* t) {
        return *t ? Value(Currency::fromPlainText(QLatin1String(t))) : Value(Currency());
    };
    poner(m, "EPIGRAFE_1", texto(l.epigrafe));
    for (int i = 0; i < 6; ++i)
        poner(m, QStringLiteral("MODULO_%1_1").arg(i + 1).toLatin1().constData(),
              real(l.modulos[static_cast<size_t>(i)]));
    poner(m, "IND_CORR_1", real(l.indice));
    poner(m, "EPIGRAFE_6", texto(l.epigrafeComisiones));
    poner(m, "IMP_TRIM_COM", importe(l.comisiones));
    poner(m, "EPI_ACT_1", texto(l.agricola));
    poner(m, "INGR_TRIM_1", importe(l.ingresosAgricolas));
    poner(m, "IVA_DEV_ADQ_INT", importe(l.adquisiciones));
    poner(m, "IVA_DEV_TRANS_ACT", importe(l.transmisiones));
    poner(m, "IVA_DEV_ISP", importe(l.inversion));
    poner(m, "IVA_DED_ACT_FIJ", importe(l.activosFijos));
    poner(m, "ENT_INTRA", importe(l.entregas));
    poner(m, "CUOTA_COMPENSAR", importe(l.compensar));
    poner(m, "ACT_RG_MANUAL", texto(l.manual));
    poner(m, "BASE_IMP", importe(l.base));
    poner(m, "CUOTA_IVA_DEV", importe(l.cuotaManual));
    poner(m, "CUOTA_IVA_DEDU", importe(l.deducible));
    poner(m, "AUT_COMP", Value(l.complementaria ? "S" : "N"));
    poner(m, "AC_ING_ANT", importe(l.ingresadoAntes));
    poner(m, "RECARGO", importe(l.recargo));
    poner(m, "INT_DEMORA_1", importe(l.intereses));
}

// The boxes of a worked return, by hand: field of DEC_310 -> amount in cents.
inline std::vector<std::pair<const char*, Cent>> casillas310(const Liquidacion310& l) {
    const bool calculada = QLatin1String(l.manual).isEmpty() || QLatin1String(l.manual) == QLatin1String("N");
    const Cent pagos = l.ingresoModulos + l.ingresoComisiones + l.ingresoAgricola;
    const Cent devengado = pagos + l.adquisiciones + l.transmisiones + l.inversion;
    const Cent simplificado = devengado - l.activosFijos;
    const Cent cuota = calculada ? aPorcentaje(l.base, 1600) : l.cuotaManual;
    const Cent general = cuota - l.deducible;
    const Cent resultado = simplificado + general - l.compensar;
    const Cent ingresar = resultado > 0 ? resultado : 0;
    const Cent restante = ingresar - l.ingresadoAntes;
    const Cent total = resultado > 0 ? (l.complementaria ? restante : ingresar) + l.recargo + l.intereses : 0;
    std::vector<std::pair<const char*, Cent>> r = {{"INGR_EPI_1", l.ingresoModulos},
                                                   {"INGR_EPI_6", l.ingresoComisiones},
                                                   {"INGR_ACT_1", l.ingresoAgricola},
                                                   {"TOT_INGR_CTA", pagos},
                                                   {"TOT_IVA_DEV_SIMP", devengado},
                                                   {"RES_REG_SIMPL", simplificado},
                                                   {"TIPO", 1600},
                                                   {"CUOTA_IVA_DEV", cuota},
                                                   {"CUOTA_RES_REG_GEN", general},
                                                   {"RESULTADO", resultado},
                                                   {"RES_COMPENSAR", resultado < 0 ? -resultado : 0},
                                                   {"RES_INGRESAR", ingresar},
                                                   {"TOTAL_DEUDA", total}};
    if (l.complementaria) r.push_back({"AC_RES_ING", restante});
    // The return's totals of both regimes, kept for the returns list: 72 + 77 and 73 + 78.
    r.push_back({"TOTAL_DEVENGADO", devengado + cuota});
    r.push_back({"TOTAL_DEDUCIBLE", l.activosFijos + l.deducible});
    return r;
}

} // namespace liquidaciones
