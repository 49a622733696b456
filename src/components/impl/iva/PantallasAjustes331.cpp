// Rules of the adjustments page of the monthly returns of models 330 and 331
// ("F_REGU3"): everything the quarterly adjustments screen computes (boxes
// 29 to 36), and the refund of model 331 (boxes 37 to 39, of DEC_331).
//
// The arithmetic follows the VAT law of 2005-2007, which the territory
// applies as the State does:
//  - Box 37, the total attributable to Venzaro: the attributable quota (31)
//    less the quotas compensated from earlier periods (32), the same result
//    that a 330 return carries as its result. Quotas to compensate are not
//    capped by the attributable quota (Ley 37/1992, art. 99.Cinco: a credit
//    is compensated in the following returns until used up).
//  - A return asks for a refund (model 331) only while that result is
//    negative: a balance in the taxpayer's favour at the end of the period
//    (Ley 37/1992, art. 115 and 116; booSinDevolucion below).
//  - Box 38, the maximum amount that can be refunded: the refund that an
//    exporter may ask for a period is limited to the general rate applied to
//    the period's operations that give a right to a refund, boxes 33 to 36
//    (Reglamento del IVA, Real Decreto 1624/1992, art. 30, refunds to
//    exporters, as in force until the 2009 reform). The general rate is 16 %
//    in all three years. The limit is taken on the operations as declared,
//    not scaled by the territory's percentage (box 30): the regulation
//    limits the refund by the operations themselves, and the territory's
//    share already enters the refund through box 37 (box 31 is box 29 at
//    the percentage of box 30), so scaling the limit too would apply the
//    share twice.
//  - Box 39, the result of the 331: the result of box 37, the same amount a
//    330 carries as its result, so that a switch between the two models
//    carries it across unchanged. The result page splits a credit into the
//    refund, at most box 38, and the rest, carried forward ("F_RESUL3").
#include "CodigosError.h"
#include "Pantallas.h"

namespace {
const QString R = QStringLiteral("DECLARACION");
const QString D = QStringLiteral("DEC_331");

QString dec(const char* nombre) {
    return nombreCampo(R, QLatin1String(nombre));
}
QString d331(const char* nombre) {
    return nombreCampo(D, QLatin1String(nombre));
}

// The operations with a right to a refund, boxes 33 to 36.
QStringList operacionesConDevolucion() {
    return {dec("EXPOR"), dec("ENT_INT"), dec("OPER_SUJ"), dec("OPER_NO_SUJ")};
}

using G = ReglaValidacion::Gravedad;
} // namespace

ModuloPantalla pantallaAjustes331() {
    ModuloPantalla m = pantallaAjustesTrimestral();
    m.strPantalla = QStringLiteral("F_REGU3");
    m.calculos.push_back(Regla::diferencia(d331("TOT_VNZ"), dec("CUOTA_VNZ"), dec("CUOTA_COMP")));
    m.calculos.push_back(Regla::cuotaDeSuma(d331("MAX_DEV"), operacionesConDevolucion(), TiposIVA::General));
    m.calculos.push_back(Regla::copia(d331("RES_DIF"), d331("TOT_VNZ")));

    // The refund's checks hold for a 331 only: the page validates a 330 on
    // this screen too, without its DEC_331 recalculated.
    const QString modelo = dec("MODELO");
    const QStringList solo331 = {QStringLiteral("331")};
    m.validaciones.push_back(
        Regla::siValor(modelo, solo331,
                       Regla::validacion(CodigosError::Sin331ADevolver, d331("TOT_VNZ"), G::Bloqueante, {},
                                         [](const ContextoReglas& ctx) {
                                             return ctx.importe(D, QStringLiteral("TOT_VNZ")) >= Currency();
                                         })));
    m.validaciones.push_back(Regla::siValor(
        modelo, solo331,
        Regla::validacion(CodigosError::Sin331Operaciones, d331("MAX_DEV"), G::Bloqueante,
                          operacionesConDevolucion(), [](const ContextoReglas& ctx) {
                              for (const char* f : {"EXPOR", "ENT_INT", "OPER_SUJ", "OPER_NO_SUJ"})
                                  if (ctx.importe(R, QLatin1String(f)) > Currency()) return false;
                              return true;
                          })));
    return m;
}
