#pragma once

// The worked model-391 returns: what the user types into the six pages of
// the annual summary of the simplified regime (activities by modules in
// columns 1 and 5, with correction index, season and the user's own quotas;
// an agricultural activity; the further accrued and deductible VAT; the
// general-regime part, computed or typed; the quotas to compensate from
// earlier years; the year's payments and refunds; the result type chosen;
// a complementary return; surcharge and interest). Each activity's derived
// quota is worked out by hand below from the figures of the reference
// tables (data/reference/521 and 531 to 533); casillas391 works out every
// other box by the form's lines; the filing test follows each return's
// boxes into the print module's data file.
#include "LiquidacionesTrabajadas.h"

#include <QString>
#include <array>
#include <ostream>
#include <vector>

namespace liquidaciones {

// An activity by modules: full epigraph, units of modules 1 to 7, correction
// index, season type and amount, the user's supported and minimum quotas,
// and its derived quota of the regime worked out by hand.
struct Columna391 {
    const char* epigrafe = "";
    std::array<const char*, 7> modulos = {"", "", "", "", "", "", ""};
    const char* indice = "";
    const char* temporada = "";
    Cent importeTemporada = 0, usuSoportada = 0, usuMinima = 0;
    Cent derivada = 0;
};

struct Liquidacion391 {
    const char* nombre;
    int ejercicio = 2007;
    Columna391 columna1 = {}, columna5 = {};
    // Agricultural activity 1: code, the year's income, the user's supported
    // quota, and its quota of the regime by hand.
    const char* agricola = "";
    Cent ingresosAgricolas = 0, usuSoportadaAgricola = 0, cuotaAgricola = 0;
    // Boxes 101, 102, 103, 105 and 106.
    Cent adquisiciones = 0, entregasActivos = 0, inversion = 0, activosFijos = 0, regularizacion = 0;
    // The general-regime part: box 108, the manual mark and the quota typed
    // by hand (110), boxes 111 to 114.
    Cent base = 0;
    const char* manual = "";
    Cent cuotaManual = 0;
    Cent deducibleInterior = 0, importaciones = 0, intracomunitarias = 0, regularizacionGeneral = 0;
    // Boxes 116, 118, 120 and 121.
    Cent entregas = 0, compensar = 0, ingresos = 0, devoluciones = 0;
    // The result type the user chose from the list ("" none).
    const char* tipoElegido = "";
    bool complementaria = false;
    Cent ingresadoAntes = 0, devueltoAntes = 0, recargo = 0, intereses = 0;
};
inline void PrintTo(const Liquidacion391& c, std::ostream* os) {
    *os << c.nombre << " (" << c.ejercicio << ")";
}

// Derived quotas by hand (figures of EPIG_391 and PORCENTAJES_SIMPLIFICADO;
// difficult justification 1 %; seasonal indexes 1.50, 1.35, 1.25):
// A 141910 (1500 2800 90 15; minimum 22 % in 2007), 1, 2, 100, 50 units:
//   1500 + 5600 + 9000 + 750 = 16850; 1 % = 168.50; 16681.50 > 3707.00 (22 %)
inline const Columna391 kModulosA = {
    .epigrafe = "141910", .modulos = {"1", "2", "100", "50", "", "", ""}, .derivada = 1668150};
// B 167210 (1500 2800 90 210 250, index), season "1" (up to 60 days), the
//   index 0.8 giving way: 1500 + 2800 + 900 + 420 + 1000 = 6620; 66.20;
//   6553.80 > 1456.40 (22 %); x 1.50 = 9830.70
inline const Columna391 kTemporadaB = {.epigrafe = "167210",
                                       .modulos = {"1", "1", "10", "2", "4", "", ""},
                                       .indice = "0.8",
                                       .temporada = "1",
                                       .derivada = 983070};
// C A with the user's supported quota 14000 and minimum quota 500:
//   16850 - 14168.50 = 2681.50 < 3707.00 + 500 = 4207.00, the minimum
inline const Columna391 kUsuarioC = {.epigrafe = "141910",
                                     .modulos = {"1", "2", "100", "50", "", "", ""},
                                     .usuSoportada = 1400000,
                                     .usuMinima = 50000,
                                     .derivada = 420700};
// D B's units, season "2" with the user's seasonal amount 5000.00, which is the derived quota
inline const Columna391 kImporteTemporadaD = {.epigrafe = "167210",
                                              .modulos = {"1", "1", "10", "2", "4", "", ""},
                                              .temporada = "2",
                                              .importeTemporada = 500000,
                                              .derivada = 500000};
// E 167320 (1500 2800 90 210 160 250 12.5, index), seven modules, index 0.9:
//   1500 + 2800 + 90 + 210 + 160 + 500 + 125 = 5385; x 0.9 = 4846.50;
//   1 % = 48.465: 48.47; 4798.03 > 1066.23
inline const Columna391 kSieteModulosE = {.epigrafe = "167320",
                                          .modulos = {"1", "1", "1", "1", "1", "2", "10"},
                                          .indice = "0.9",
                                          .derivada = 479803};
// F 167320 in 2005 (minimum 20 %), no index given: 3000 + 2800 = 5800; 58; 5742.00 > 1160
inline const Columna391 kAnio2005F = {
    .epigrafe = "167320", .modulos = {"2", "1", "", "", "", "", ""}, .derivada = 574200};
// G 164110 (1500 2800 12.5 90) in 2005: 12.50; 0.125: 0.13; 12.37 > 2.50
inline const Columna391 kRedondeoG = {
    .epigrafe = "164110", .modulos = {"", "", "1", "", "", "", ""}, .derivada = 1237};
// H 167210 in 2006, season "3", the user's supported quota 1400:
//   1500; 15 + 1400 = 1415; 85 < 300 (20 %); x 1.25 = 375.00
inline const Columna391 kTemporadaH = {.epigrafe = "167210",
                                       .modulos = {"1", "", "", "", "", "", ""},
                                       .temporada = "3",
                                       .usuSoportada = 140000,
                                       .derivada = 37500};

// I 141920 in 2007, whose amounts are the year's own (1550 2890 93 15.50),
//   A's units: 1550 + 5780 + 9300 + 775 = 17405; 174.05; 17230.95 > 3829.10 (22 %)
inline const Columna391 kPropios2007I = {
    .epigrafe = "141920", .modulos = {"1", "2", "100", "50", "", "", ""}, .derivada = 1723095};
// J the same in 2006 (1500 2800 90 15, as 2005): 16850; 168.50; 16681.50 > 3370 (20 %)
inline const Columna391 kMismas2006J = {
    .epigrafe = "141920", .modulos = {"1", "2", "100", "50", "", "", ""}, .derivada = 1668150};

inline const Liquidacion391 kLiquidaciones391[] = {
    // 16681.50 - 15000 paid in the quarters = 1681.50 to pay
    {.nombre = "modulos2007", .columna1 = kModulosA, .ingresos = 1500000},
    // 17230.95 - 17000 paid in the quarters = 230.95 to pay
    {.nombre = "importesPropios2007", .columna1 = kPropios2007I, .ingresos = 1700000},
    // 16681.50 - 17000 = -318.50: to compensate
    {.nombre = "mismasUnidades2006", .ejercicio = 2006, .columna1 = kMismas2006J, .ingresos = 1700000},
    // 9830.70 - 9000 = 830.70
    {.nombre = "temporadaConIndice", .columna1 = kTemporadaB, .ingresos = 900000},
    // 4207.00 - 4000 = 207.00
    {.nombre = "cuotasDelUsuario", .columna1 = kUsuarioC, .ingresos = 400000},
    // 5000.00, nothing paid in the quarters
    {.nombre = "importeDeTemporada", .columna1 = kImporteTemporadaD},
    // columns 1 and 5: 16681.50 + 4798.03 = 21479.53; - 20000 = 1479.53
    {.nombre = "dosColumnas", .columna1 = kModulosA, .columna5 = kSieteModulosE, .ingresos = 2000000},
    // 01100 (index 2 %): 25000 x 2 % = 500; 1 % = 5; 495.00
    {.nombre = "agricola", .agricola = "01100", .ingresosAgricolas = 2500000, .cuotaAgricola = 49500},
    // 2005: F 5742.00 and 01700 (3 %) 12345.67: 370.3701: 370.37; 3.70 + 100 = 103.70; 266.67;
    // 104 = 6008.67; - 6000 = 8.67
    {.nombre = "agricolaConCuotaDelUsuario2005",
     .ejercicio = 2005,
     .columna1 = kAnio2005F,
     .agricola = "01700",
     .ingresosAgricolas = 1234567,
     .usuSoportadaAgricola = 10000,
     .cuotaAgricola = 26667,
     .ingresos = 600000},
    // 01100 1000: 20.00 - (0.20 + 50) = -30.20; 104 = 16681.50 - 30.20 = 16651.30; - 16000 = 651.30
    {.nombre = "agricolaSoportadaMayor",
     .columna1 = kModulosA,
     .agricola = "01100",
     .ingresosAgricolas = 100000,
     .usuSoportadaAgricola = 5000,
     .cuotaAgricola = -3020,
     .ingresos = 1600000},
    // 10000 x 16 % = 1600; 1600 - 300 - 200 - 100 - (-50) = 1050.00
    {.nombre = "regimenGeneralAutomatico",
     .base = 1000000,
     .deducibleInterior = 30000,
     .importaciones = 20000,
     .intracomunitarias = 10000,
     .regularizacionGeneral = -5000},
    // typed by hand: 1500 - 100 = 1400; G 12.37 (2005); 117 = 1412.37, all paid: type "S"
    {.nombre = "regimenGeneralManual",
     .ejercicio = 2005,
     .columna1 = kRedondeoG,
     .base = 1000000,
     .manual = "S",
     .cuotaManual = 150000,
     .deducibleInterior = 10000,
     .ingresos = 141237},
    // 1234.53 x 16 % = 197.5248: 197.52; 2006, 91100 (6 %) 208.33: 12.4998: 12.50; 0.125: 0.13; 12.37;
    // 117 = 12.37 + 197.52 = 209.89
    {.nombre = "redondeos2006",
     .ejercicio = 2006,
     .agricola = "91100",
     .ingresosAgricolas = 20833,
     .cuotaAgricola = 1237,
     .base = 123453},
    // 104 = 16681.50 + 100 + 50 + 25 = 16856.50; 107 = 16856.50 - 300 - (-40) = 16596.50;
    // 116 declared only; - 16000 = 596.50
    {.nombre = "ajustes",
     .columna1 = kModulosA,
     .adquisiciones = 10000,
     .entregasActivos = 5000,
     .inversion = 2500,
     .activosFijos = 30000,
     .regularizacion = -4000,
     .entregas = 500000,
     .ingresos = 1600000},
    // 2006: H 375.00 less 100.00 carried forward from earlier years = 275.00
    {.nombre = "compensaDeEjerciciosAnteriores",
     .ejercicio = 2006,
     .columna1 = kTemporadaH,
     .compensar = 10000},
    // 16681.50 - 20000 = -3318.50: to compensate next year
    {.nombre = "compensaMasQueElTotal", .columna1 = kModulosA, .compensar = 2000000},
    // 16681.50 - 17000 + 100 refunded = -218.50, the refund chosen
    {.nombre = "aDevolver",
     .columna1 = kModulosA,
     .ingresos = 1700000,
     .devoluciones = 10000,
     .tipoElegido = "D"},
    // -318.50 to compensate, chosen; surcharge and interest left from a result to pay count nowhere
    {.nombre = "aCompensarConRecargoOlvidado",
     .columna1 = kModulosA,
     .ingresos = 1700000,
     .tipoElegido = "C",
     .recargo = 5000,
     .intereses = 500},
    // 4207.00 - 4207.00 = 0: type "S", the late-payment amounts not counted
    {.nombre = "sinResultadoConRecargoOlvidado",
     .columna1 = kUsuarioC,
     .ingresos = 420700,
     .recargo = 3000,
     .intereses = 700},
    // 1681.50 to pay, 1000 paid with the earlier return: 681.50; + 68.15 + 12.34 = 761.99
    {.nombre = "complementaria",
     .columna1 = kModulosA,
     .ingresos = 1500000,
     .complementaria = true,
     .ingresadoAntes = 100000,
     .recargo = 6815,
     .intereses = 1234},
    // 1681.50 + 200 refunded for the earlier return = 1881.50
    {.nombre = "complementariaConDevuelto",
     .columna1 = kModulosA,
     .ingresos = 1500000,
     .complementaria = true,
     .devueltoAntes = 20000},
    // -218.50 to refund, chosen, as aDevolver; the earlier return was refunded
    // 300.00: this complementary return pays back 300 - 218.50 = 81.50, its whole debt
    {.nombre = "complementariaTrasDevolucion",
     .columna1 = kModulosA,
     .ingresos = 1700000,
     .devoluciones = 10000,
     .tipoElegido = "D",
     .complementaria = true,
     .devueltoAntes = 30000},
    // The same -218.50 to refund, chosen; the earlier return was refunded just
    // 218.50: 0 - 218.50 - 0 + 218.50 = 0 left to pay back (132) and no debt
    // (135): a zero result, filed with the refund now due and what was refunded.
    {.nombre = "complementariaSinResultado",
     .columna1 = kModulosA,
     .ingresos = 1700000,
     .devoluciones = 10000,
     .tipoElegido = "D",
     .complementaria = true,
     .devueltoAntes = 21850},
    // 1600 + 80 + 20.50 = 1700.50
    {.nombre = "recargoEIntereses", .base = 1000000, .recargo = 8000, .intereses = 2050},
    {.nombre = "sinNada"},
};

// Types the return's entries: poner(object, field, value) for each one.
template <class Poner> void escribirLiquidacion391(const Liquidacion391& l, Poner poner) {
    const char* m = "DEC_391";
    auto texto = [](const char* t) { return Value(QString::fromLatin1(t)); };
    auto real = [](const char* t) {
        return *t ? Value(Currency::fromPlainText(QLatin1String(t))) : Value(Currency());
    };
    auto campo = [](const char* patron, int i) { return QString::fromLatin1(patron).arg(i).toLatin1(); };
    for (const auto& [i, c] : {std::pair<int, const Columna391&>{1, l.columna1}, {5, l.columna5}}) {
        poner(m, campo("EPIGRAFE_%1", i).constData(), texto(c.epigrafe));
        for (int k = 0; k < 7; ++k)
            poner(m, QStringLiteral("MODULO_%1_%2").arg(k + 1).arg(i).toLatin1().constData(),
                  real(c.modulos[static_cast<size_t>(k)]));
        poner(m, campo("IND_CORR_%1", i).constData(), real(c.indice));
        poner(m, campo("ACT_TEMP_%1", i).constData(), texto(c.temporada));
        poner(m, campo("IMP_TEMP_%1", i).constData(), importe(c.importeTemporada));
        poner(m, campo("USU_CTA_SOP_RS_%1", i).constData(), importe(c.usuSoportada));
        poner(m, campo("USU_CTA_MIN_RS_%1", i).constData(), importe(c.usuMinima));
    }
    poner(m, "EPI_ACT_1", texto(l.agricola));
    poner(m, "VOL_INGR_AG_1", importe(l.ingresosAgricolas));
    poner(m, "USU_CTA_SOP_AG_1", importe(l.usuSoportadaAgricola));
    poner(m, "IVA_DEV_ADQ_INT", importe(l.adquisiciones));
    poner(m, "IVA_DEV_ENT_ACT", importe(l.entregasActivos));
    poner(m, "IVA_DEV_ISP", importe(l.inversion));
    poner(m, "IVA_DED_ACT_FIJ", importe(l.activosFijos));
    poner(m, "IVA_DED_REG_INV", importe(l.regularizacion));
    poner(m, "ACT_RG_MANUAL", texto(l.manual));
    poner(m, "BASE_IVA_DEVENGADO", importe(l.base));
    poner(m, "CUOTA_IVA_DEVENGADO", importe(l.cuotaManual));
    poner(m, "IVA_DED_OPER_INT", importe(l.deducibleInterior));
    poner(m, "IVA_DED_IMPORT", importe(l.importaciones));
    poner(m, "IVA_DED_ADQ_INT", importe(l.intracomunitarias));
    poner(m, "IVA_DED_RG_REG_INV", importe(l.regularizacionGeneral));
    poner(m, "ENT_INTRA", importe(l.entregas));
    poner(m, "CUOTA_COMP_EJ_AN_ANT", importe(l.compensar));
    poner(m, "INGRESOS_EN_ORV", importe(l.ingresos));
    poner(m, "DEVOLUCIONES_DE_ORV", importe(l.devoluciones));
    poner(m, "TIPO_RES", texto(l.tipoElegido));
    poner(m, "AUT_COMP", Value(l.complementaria ? "S" : "N"));
    poner(m, "AC_ING_ANT", importe(l.ingresadoAntes));
    poner(m, "AC_DEV_ANT", importe(l.devueltoAntes));
    poner(m, "INTERESES_DEMORA_1", importe(l.recargo));
    poner(m, "INTERESES_DEMORA_2", importe(l.intereses));
}

// The result type by hand: "I" above zero, "S" at zero, below zero the
// type chosen ("C" or "D"), "C" while none is.
inline const char* tipoResultado391(Cent resultado, const char* elegido) {
    if (resultado > 0) return "I";
    if (resultado == 0) return "S";
    return QLatin1String(elegido) == QLatin1String("D") ? "D" : "C";
}

// The boxes of a worked return by the form's lines: field of DEC_391 -> amount in cents.
//   99 = the five derived quotas of the activities by modules (16, 32, 48, 64, 80)
//  100 = the three quotas of the agricultural activities (86, 92, 98)
//  104 = 99 + 100 + 101 + 102 + 103
//  107 = 104 - 105 - 106 (106, a regularisation, of either sign)
//  109 = 16 %; 110 = 108 x 16 % unless typed by hand; 115 = 110 - 111 - 112 - 113 - 114
//  117 = 107 + 115; 119 = 117 - 118
//  125 = 119 - 120 + 121; its type: "I" above zero, "S" at zero, "C" or "D" below
//  127, 128, 129 = the result, positive, in the box of its type
//  132 = 129 - 128 - 130 + 131 on a complementary return to pay or to refund
//  135 = 129 (132 on a complementary return) + 133 + 134 for type "I"; 132 on a
//        complementary return of type "D"; 0 otherwise
inline std::vector<std::pair<const char*, Cent>> casillas391(const Liquidacion391& l) {
    const bool calculada = QLatin1String(l.manual).isEmpty() || QLatin1String(l.manual) == QLatin1String("N");
    const Cent c99 = l.columna1.derivada + l.columna5.derivada;
    const Cent c100 = l.cuotaAgricola;
    const Cent c104 = c99 + c100 + l.adquisiciones + l.entregasActivos + l.inversion;
    const Cent c107 = c104 - l.activosFijos - l.regularizacion;
    const Cent c110 = calculada ? aPorcentaje(l.base, 1600) : l.cuotaManual;
    const Cent c115 =
        c110 - l.deducibleInterior - l.importaciones - l.intracomunitarias - l.regularizacionGeneral;
    const Cent c117 = c107 + c115;
    const Cent c119 = c117 - l.compensar;
    const Cent c125 = c119 - l.ingresos + l.devoluciones;
    const QLatin1String tipo(tipoResultado391(c125, l.tipoElegido));
    const Cent c128 = tipo == QLatin1String("D") ? -c125 : 0;
    const Cent c129 = tipo == QLatin1String("I") ? c125 : 0;
    const bool liquida = tipo == QLatin1String("I") || tipo == QLatin1String("D");
    const Cent c132 = l.complementaria && liquida ? c129 - c128 - l.ingresadoAntes + l.devueltoAntes : 0;
    const Cent c135 = c129 > 0 ? (l.complementaria ? c132 : c129) + l.recargo + l.intereses
                      : l.complementaria && tipo == QLatin1String("D") ? c132
                                                                       : 0;
    return {{"CUOTA_DERIV_REG_SIMP_1", l.columna1.derivada},
            {"CUOTA_DERIV_REG_SIMP_5", l.columna5.derivada},
            {"CUOTA_AGF_REG_SIMPL_1", c100},
            {"SUM_REG_SIMPL_NO_AGR", c99},
            {"SUM_REG_SIMPL_AGRIC", c100},
            {"TOTAL_CUOTA_DEVENGADA", c104},
            {"RESULTADO_REG_SIMPL", c107},
            {"TIPO_IVA_DEVENGADO", 1600},
            {"CUOTA_IVA_DEVENGADO", c110},
            {"RESULTADO_REG_GEN", c115},
            {"TOTAL", c117},
            {"DIFERENCIA", c119},
            {"RESULTADO", c125},
            {"A_COMPENSAR", tipo == QLatin1String("C") ? -c125 : 0},
            {"A_DEVOLVER", c128},
            {"A_INGRESAR", c129},
            {"AC_RES_ING", c132},
            {"TOTAL_DEUDA_TRIBUTARIA", c135},
            // The return's totals of both regimes: 104 + 110, and 105 + 106 + 111 to 114.
            {"TOTAL_DEVENGADO", c104 + c110},
            {"TOTAL_DEDUCIBLE", l.activosFijos + l.regularizacion + l.deducibleInterior + l.importaciones +
                                    l.intracomunitarias + l.regularizacionGeneral}};
}

} // namespace liquidaciones
