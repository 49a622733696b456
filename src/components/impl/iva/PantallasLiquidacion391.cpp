// Rules of the later pages of model 391, the annual summary of the
// simplified regime: the simplified-regime totals ("F_REGU5", boxes 99 to
// 107), the general-regime part ("F_ACT_RG", 108 to 115), the totals
// ("F_REGU6", 116 to 121) and the result ("F_RESUL5", 125 to 135).
//
// The form's lines:
// - 99, the derived quotas of the activities by modules (the five
//   CUOTA_DERIV_REG_SIMP_i); 100, the quotas of the agricultural activities
//   (the three CUOTA_AGF_REG_SIMPL_n);
// - 104 = 99 + 100 + 101 + 102 + 103, the further accrued VAT being the
//   intra-Community acquisitions, the deliveries of fixed assets and the
//   reverse-charge operations;
// - 107 = 104 - 105 - 106, the VAT on fixed assets and the regularisation
//   of capital goods (which may be negative) deducted;
// - the general-regime part as on model 310 (PantallasLiquidacion310.cpp):
//   109 the general rate, 110 = 108 x 109 unless typed by hand,
//   115 = 110 - 111 - 112 - 113 - 114 (114, a regularisation, may be negative);
// - 116, intra-Community deliveries, declared only;
// - 117 = 107 + 115; 119 = 117 - 118, 118 being the quotas to compensate
//   from earlier years (the carry-forward of the previous year's 127);
// - 125 = 119 - 120 + 121, the year's payments of the quarterly returns
//   deducted and their refunds added back, then the settlement of every
//   annual summary (reglasResultadoAnual): the type, 127 to 129, the
//   complementary return 130 to 132 (on a refund, 131 less 128: what was
//   refunded in excess), and the total debt 135, in which the surcharge
//   (133) and the interest (134) count only for type "I".
#include "CodigosError.h"
#include "Pantallas.h"

namespace {
const QString M = QStringLiteral("DEC_391");

QString f(const char* nombre) {
    return nombreCampo(M, QLatin1String(nombre));
}
} // namespace

ModuloPantalla pantallaAjustesSimplificado391() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_REGU5");
    m.calculos.push_back(Regla::suma(f("SUM_REG_SIMPL_NO_AGR"),
                                     Regla::serie(M + QStringLiteral(".CUOTA_DERIV_REG_SIMP_%1"), 1, 5)));
    m.calculos.push_back(Regla::suma(f("SUM_REG_SIMPL_AGRIC"),
                                     Regla::serie(M + QStringLiteral(".CUOTA_AGF_REG_SIMPL_%1"), 1, 3)));
    m.calculos.push_back(Regla::suma(f("TOTAL_CUOTA_DEVENGADA"),
                                     {f("SUM_REG_SIMPL_NO_AGR"), f("SUM_REG_SIMPL_AGRIC"),
                                      f("IVA_DEV_ADQ_INT"), f("IVA_DEV_ENT_ACT"), f("IVA_DEV_ISP")}));
    m.calculos.push_back(Regla::calculo(
        f("RESULTADO_REG_SIMPL"), {f("TOTAL_CUOTA_DEVENGADA"), f("IVA_DED_ACT_FIJ"), f("IVA_DED_REG_INV")},
        [](const ContextoReglas& ctx) -> std::optional<Value> {
            return Value(ctx.importe(0) - ctx.importe(1) - ctx.importe(2));
        }));
    for (const char* c : {"IVA_DEV_ADQ_INT", "IVA_DEV_ENT_ACT", "IVA_DEV_ISP", "IVA_DED_ACT_FIJ"})
        m.validaciones.push_back(Regla::noNegativo(f(c)));
    return m;
}

ModuloPantalla pantallaRegimenGeneral391() {
    return pantallaRegimenGeneral(
        {QStringLiteral("F_ACT_RG"),
         f("ACT_RG_MANUAL"),
         f("BASE_IVA_DEVENGADO"),
         f("TIPO_IVA_DEVENGADO"),
         f("CUOTA_IVA_DEVENGADO"),
         {f("IVA_DED_OPER_INT"), f("IVA_DED_IMPORT"), f("IVA_DED_ADQ_INT"), f("IVA_DED_RG_REG_INV")},
         f("RESULTADO_REG_GEN"),
         {f("IVA_DED_RG_REG_INV")}});
}

ModuloPantalla pantallaAjustes391() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_REGU6");
    m.calculos.push_back(Regla::suma(f("TOTAL"), {f("RESULTADO_REG_SIMPL"), f("RESULTADO_REG_GEN")}));
    // Quotas to compensate from earlier years are not capped by the total:
    // what exceeds it leaves a negative difference, carried forward again.
    m.calculos.push_back(Regla::diferencia(f("DIFERENCIA"), f("TOTAL"), f("CUOTA_COMP_EJ_AN_ANT")));
    for (const char* c : {"ENT_INTRA", "CUOTA_COMP_EJ_AN_ANT", "INGRESOS_EN_ORV", "DEVOLUCIONES_DE_ORV"})
        m.validaciones.push_back(Regla::noNegativo(f(c)));
    return m;
}

ModuloPantalla pantallaResultado391() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_RESUL5");
    reglasResultadoAnual(
        m, {f("DIFERENCIA"), f("INGRESOS_EN_ORV"), f("DEVOLUCIONES_DE_ORV"), f("RESULTADO"), f("TIPO_RES"),
            f("A_COMPENSAR"), f("A_DEVOLVER"), f("A_INGRESAR"), f("AUT_COMP"), f("AC_ING_ANT"),
            f("AC_DEV_ANT"), f("AC_RES_ING"), f("INTERESES_DEMORA_1"), f("INTERESES_DEMORA_2"),
            f("TOTAL_DEUDA_TRIBUTARIA"), CodigosError::ComplementariaNegativa391,
            CodigosError::ComplementariaSinAnterior391, CodigosError::ComplementariaDevolucionMayor391});
    return m;
}
