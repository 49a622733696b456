// Rules of the pages of the quarterly return (models 300 and 320) and of the
// accrual and deduction pages that the annual return shares: the quotas at
// the rates of 2005 to 2007, the totals, the difference, the share of the
// territory, the result and how it splits into an amount to compensate and
// an amount to pay, and the debt with surcharge and interest.
#include "CodigosError.h"
#include "Pantallas.h"

namespace {
const QString R = QStringLiteral("DECLARACION");
const QString M = QStringLiteral("DEC_300");

QString campo(const QString& objeto, const char* nombre) {
    return nombreCampo(objeto, QLatin1String(nombre));
}
QString dec(const char* nombre) {
    return campo(R, nombre);
}
QString res(const char* nombre) {
    return campo(M, nombre);
}

using G = ReglaValidacion::Gravedad;

// One row of accrued tax: the base, its quota and the rate.
struct Fila {
    const char* base;
    const char* cuota;
    Currency tipo;
};
const Fila kFilas[] = {
    {"RG_BI4", "RG_CT4", TiposIVA::SuperReducido},     {"RG_BI7", "RG_CT7", TiposIVA::Reducido},
    {"RG_BI16", "RG_CT16", TiposIVA::General},         {"RE_BI05", "RE_CT05", TiposIVA::RecargoSuperReducido},
    {"RE_BI1", "RE_CT1", TiposIVA::RecargoReducido},   {"RE_BI4", "RE_CT4", TiposIVA::RecargoGeneral},
    {"RE_BI175", "RE_CT175", TiposIVA::RecargoTabaco},
};

// The quotas are computed while the return's manual mark is "" or "N".
const QStringList kCalculadas = {QString(), QStringLiteral("N")};
} // namespace

ModuloPantalla pantallaDevengado() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_DEVEN");
    const QString manual = dec("DEVEN_MANUAL");
    QStringList total;
    for (const Fila& f : kFilas) {
        m.calculos.push_back(
            Regla::siValor(manual, kCalculadas, Regla::cuota(dec(f.cuota), dec(f.base), f.tipo)));
        total << dec(f.cuota);
    }
    total << dec("AI_CT") << dec("ISP_CT") << dec("MOD_CT");
    m.calculos.push_back(Regla::suma(dec("TOT_CT"), total));

    for (const Fila& f : kFilas) {
        m.validaciones.push_back(Regla::noNegativo(dec(f.base)));
        // A quota typed by hand that is not its base at the rate is asked about.
        const QString base = QLatin1String(f.base), cuota = QLatin1String(f.cuota);
        const Currency tipo = f.tipo;
        m.validaciones.push_back(Regla::validacion(
            CodigosError::CuotaNoCorrespondeAviso, dec(f.cuota), G::Aviso, {manual, dec(f.base)},
            [base, cuota, tipo](const ContextoReglas& ctx) {
                if (kCalculadas.contains(ctx.texto(R, QStringLiteral("DEVEN_MANUAL")))) return false;
                return ctx.importe(R, cuota) != ReglasComunes::cuota(ctx.importe(R, base), tipo);
            }));
    }
    return m;
}

ModuloPantalla pantallaDeducible() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_DEDU");
    m.calculos.push_back(Regla::suma(
        dec("ID_TOT"), {dec("ID_INT"), dec("ID_IMP"), dec("ID_AI"), dec("ID_REAGP"), dec("ID_RI")}));
    for (const char* f : {"ID_IMP", "ID_AI", "ID_REAGP"})
        m.validaciones.push_back(Regla::noNegativo(dec(f)));
    return m;
}

ModuloPantalla pantallaAjustesTrimestral() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_REGU2");
    m.calculos.push_back(Regla::diferencia(dec("ID_DIF"), dec("TOT_CT"), dec("ID_TOT")));
    m.calculos.push_back(Regla::porcentaje(dec("CUOTA_VNZ"), dec("ID_DIF"), dec("POR_VNZ")));

    m.validaciones.push_back(Regla::fueraDeRango(CodigosError::PorcentajeFueraDeRango, dec("POR_VNZ"),
                                                 Currency(), Currency::fromUnits(100)));
    // A difference to share with no share of Venzaro given files a zero
    // result: asked, since a taxpayer may truly have 0 % here.
    m.validaciones.push_back(
        Regla::validacion(CodigosError::VenzaroSinPorcentaje, dec("POR_VNZ"), G::Aviso, {dec("ID_DIF")},
                          [](const ContextoReglas& ctx) {
                              return !ctx.importe(R, QStringLiteral("ID_DIF")).isZero() &&
                                     ctx.importe(R, QStringLiteral("POR_VNZ")).isZero();
                          }));
    // Quotas to compensate from earlier periods are not capped by the
    // attributable quota: what exceeds it leaves a negative result, which the
    // result page carries forward as the amount to compensate next period.
    m.validaciones.push_back(Regla::noNegativo(dec("CUOTA_COMP")));
    for (const char* f : {"EXPOR", "ENT_INT", "OPER_SUJ", "OPER_NO_SUJ"})
        m.validaciones.push_back(Regla::noNegativo(dec(f)));
    return m;
}

ModuloPantalla pantallaResultadoTrimestral() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_RESUL2");
    const QString complementaria = res("AUT_COMP");
    m.calculos.push_back(Regla::diferencia(res("RESULTADO"), dec("CUOTA_VNZ"), dec("CUOTA_COMP")));
    reglasResultadoTrimestral(m, {res("RESULTADO"), res("COMPENSAR"), res("INGRESAR"), complementaria,
                                  res("AC_ING_ANT"), res("AC_RES_ING"), res("RECARGO"), res("INT_DEM"),
                                  res("TOTAL")});

    for (const char* f : {"RECARGO", "INT_DEM", "AC_ING_ANT", "AC_RES_ING"})
        m.validaciones.push_back(Regla::noNegativo(res(f)));
    m.validaciones.push_back(Regla::siMarca(
        complementaria, Regla::vacio(CodigosError::ComplementariaSinAnterior, res("AC_ING_ANT"), G::Aviso)));
    return m;
}

void reglasResultadoTrimestral(ModuloPantalla& m, const CamposResultadoTrimestral& c) {
    m.calculos.push_back(Regla::negativo(c.compensar, c.resultado));
    m.calculos.push_back(Regla::limite(c.ingresar, c.resultado, Currency(), std::nullopt));
    // The page empties the complementary boxes when the return stops being complementary.
    m.calculos.push_back(
        Regla::condicional(c.complementaria, Regla::diferencia(c.restante, c.ingresar, c.ingresadoAntes)));
    // An amount typed while the result was to pay stays in its locked box
    // when the result turns, and is then neither counted, nor refused, nor filed.
    m.calculos.push_back(Regla::siPositivo(
        c.resultado,
        Regla::condicional(c.complementaria, Regla::suma(c.total, {c.restante, c.recargo, c.intereses}),
                           Regla::suma(c.total, {c.ingresar, c.recargo, c.intereses})),
        Currency()));
}
