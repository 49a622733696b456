// Rules of the last three pages of model 310: the general-regime part (the
// leasing of real estate, boxes 75 to 79), the totals (boxes 68 to 74 and
// 79 to 81) and the result (boxes 82 to 90).
//
// The payments on account of the activities (boxes 68) add up those of the
// activities by modules, the commission activity and the agricultural
// activities; the accrued VAT of the simplified regime (72) adds the
// intra-Community acquisitions, the transfers of fixed assets and the
// reverse-charge operations to them; the simplified regime's result (74)
// deducts the VAT on fixed assets. The general-regime part is taxed at the
// general rate; its quota is computed while the manual mark is "" or "N"
// (the same rules serve the general-regime part of model 391, on its boxes).
// The result (82) is both regimes' results less the quotas to compensate
// from earlier periods (81, the carry-forward); below zero it is carried
// forward (84), above zero it is paid (85). Intra-Community deliveries (80)
// are declared only. The return's total accrued VAT (72 + 77) and total
// deductible VAT (73 + 78), which no box holds, are kept for the returns
// list: their difference is both regimes' results, 74 + 79.
#include "CodigosError.h"
#include "Pantallas.h"

namespace {
const QString M = QStringLiteral("DEC_310");

QString f(const char* nombre) {
    return nombreCampo(M, QLatin1String(nombre));
}

using G = ReglaValidacion::Gravedad;

// The quota of the leasing is computed while the manual mark is "" or "N"
// (compared exactly: any other text, a lowercase "n" too, is manual).
const QStringList kCalculada = {QString(), QStringLiteral("N")};
} // namespace

ModuloPantalla pantallaRegimenGeneral(const CamposRegimenGeneral& c) {
    ModuloPantalla m;
    m.strPantalla = c.pantalla;
    m.calculos.push_back(Regla::fijo(c.tipo, TiposIVA::General));
    m.calculos.push_back(
        Regla::siValor(c.manual, kCalculada, Regla::cuota(c.cuota, c.base, TiposIVA::General)));
    m.calculos.push_back(Regla::calculo(c.resultado, QStringList{c.cuota} + c.deducibles,
                                        [](const ContextoReglas& ctx) -> std::optional<Value> {
                                            Currency r = ctx.importe(0);
                                            for (int i = 1; i < ctx.numeroEntradas(); ++i)
                                                r = r - ctx.importe(i);
                                            return Value(r);
                                        }));

    for (const QString& campo : QStringList{c.base, c.cuota} + c.deducibles)
        if (!c.sinSigno.contains(campo)) m.validaciones.push_back(Regla::noNegativo(campo));
    // A quota typed by hand that is not the base at the rate is asked about.
    // Inputs by position: the manual mark, the base, the quota.
    m.validaciones.push_back(Regla::validacion(
        CodigosError::CuotaNoCorrespondeAviso, c.cuota, G::Aviso, {c.manual, c.base},
        [](const ContextoReglas& ctx) {
            if (kCalculada.contains(ctx.texto(0))) return false;
            return ctx.importe(2) != ReglasComunes::cuota(ctx.importe(1), TiposIVA::General);
        }));
    return m;
}

ModuloPantalla pantallaRegimenGeneral310() {
    return pantallaRegimenGeneral({QStringLiteral("F_ACT_RG1"),
                                   f("ACT_RG_MANUAL"),
                                   f("BASE_IMP"),
                                   f("TIPO"),
                                   f("CUOTA_IVA_DEV"),
                                   {f("CUOTA_IVA_DEDU")},
                                   f("CUOTA_RES_REG_GEN"),
                                   {}});
}

ModuloPantalla pantallaAjustes310() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_REGU4");
    m.calculos.push_back(
        Regla::suma(f("TOT_INGR_CTA"), Regla::serie(M + QStringLiteral(".INGR_EPI_%1"), 1, 6) +
                                           Regla::serie(M + QStringLiteral(".INGR_ACT_%1"), 1, 3)));
    m.calculos.push_back(Regla::suma(f("TOT_IVA_DEV_SIMP"), {f("TOT_INGR_CTA"), f("IVA_DEV_ADQ_INT"),
                                                             f("IVA_DEV_TRANS_ACT"), f("IVA_DEV_ISP")}));
    m.calculos.push_back(Regla::diferencia(f("RES_REG_SIMPL"), f("TOT_IVA_DEV_SIMP"), f("IVA_DED_ACT_FIJ")));
    // The return's total accrued and deductible VAT, both regimes (72 + 77
    // and 73 + 78): what the returns list shows beside the result.
    m.calculos.push_back(Regla::suma(f("TOTAL_DEVENGADO"), {f("TOT_IVA_DEV_SIMP"), f("CUOTA_IVA_DEV")}));
    m.calculos.push_back(Regla::suma(f("TOTAL_DEDUCIBLE"), {f("IVA_DED_ACT_FIJ"), f("CUOTA_IVA_DEDU")}));

    for (const char* c : {"IVA_DEV_ADQ_INT", "IVA_DEV_TRANS_ACT", "IVA_DEV_ISP", "IVA_DED_ACT_FIJ",
                          "ENT_INTRA", "CUOTA_COMPENSAR"})
        m.validaciones.push_back(Regla::noNegativo(f(c)));
    return m;
}

ModuloPantalla pantallaResultado310() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_RESUL4");
    const QString resultado = f("RESULTADO"), complementaria = f("AUT_COMP");
    m.calculos.push_back(Regla::calculo(resultado,
                                        {f("RES_REG_SIMPL"), f("CUOTA_RES_REG_GEN"), f("CUOTA_COMPENSAR")},
                                        [](const ContextoReglas& ctx) -> std::optional<Value> {
                                            return Value(ctx.importe(0) + ctx.importe(1) - ctx.importe(2));
                                        }));
    reglasResultadoTrimestral(m, {resultado, f("RES_COMPENSAR"), f("RES_INGRESAR"), complementaria,
                                  f("AC_ING_ANT"), f("AC_RES_ING"), f("RECARGO"), f("INT_DEMORA_1"),
                                  f("TOTAL_DEUDA")});

    for (const char* c : {"RECARGO", "INT_DEMORA_1"})
        m.validaciones.push_back(Regla::validacion(
            CodigosError::ImporteNegativo, f(c), G::Bloqueante, {resultado}, [c](const ContextoReglas& ctx) {
                return ctx.importe(M, QStringLiteral("RESULTADO")) > Currency() &&
                       ctx.importe(M, QLatin1String(c)) < Currency();
            }));
    m.validaciones.push_back(Regla::siMarca(complementaria, Regla::noNegativo(f("AC_ING_ANT"))));
    m.validaciones.push_back(Regla::siMarca(
        complementaria,
        Regla::validacion(CodigosError::ComplementariaNegativa310, f("AC_RES_ING"), G::Bloqueante,
                          {resultado}, [](const ContextoReglas& ctx) {
                              return ctx.importe(M, QStringLiteral("RESULTADO")) > Currency() &&
                                     ctx.importe(M, QStringLiteral("AC_RES_ING")) < Currency();
                          })));
    m.validaciones.push_back(Regla::siMarca(
        complementaria, Regla::vacio(CodigosError::ComplementariaSinAnterior310, f("AC_ING_ANT"), G::Aviso)));
    return m;
}
