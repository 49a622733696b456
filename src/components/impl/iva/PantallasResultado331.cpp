// Rules of the result page of model 331 ("F_RESUL3", object "DEC_331"): how
// the credit of the return (box 39, the result the adjustments page leaves)
// splits into the refund asked from the territory and the rest carried
// forward, and the amount to refund with the two variable amounts.
//
// - Box 40, the territory's refund: the credit (box 39 below zero), at most
//   the maximum refundable in the period (box 38). The refund asked in a
//   period is limited as the exporters' refund rules of 2005-2007 limit it;
//   box 38 holds that limit, the adjustments page works it out.
// - Box 41, to compensate: the rest of the credit, carried forward.
// - Boxes 42 and 43, the variable amounts: typed by the user beside the text
//   that explains them; they correct the refund and count only while there
//   is one (the page opens them only then). Their sum is the return's
//   variation of values, which keeps a return off Internet filing.
// - Box 44, the amount to refund: box 40 plus the variable amounts (44 =
//   40 + 42 + 43). The variable amounts are regularisations of the refund
//   (amounts the taxpayer adds to or, with a minus sign, takes from what the
//   territory refunds), so they are added with their own sign; variable
//   amounts that would take away more than the refund are refused (560).
// Box 39 itself is the adjustments page's; this page changes none of its inputs.
#include "CodigosError.h"
#include "Pantallas.h"

namespace {
const QString O = QStringLiteral("DEC_331");

QString f(const char* nombre) {
    return nombreCampo(O, QLatin1String(nombre));
}

using G = ReglaValidacion::Gravedad;
} // namespace

ModuloPantalla pantallaResultado331() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_RESUL3");
    m.calculos.push_back(
        Regla::calculo(f("DEV_VNZ"), {f("RES_DIF"), f("MAX_DEV")}, [](const ContextoReglas& ctx) {
            const Currency credito = std::max(Currency(), -ctx.importe(0));
            const Currency maximo = std::max(Currency(), ctx.importe(1));
            return std::optional<Value>(Value(std::min(credito, maximo)));
        }));
    m.calculos.push_back(
        Regla::calculo(f("RES_COMP"), {f("RES_DIF"), f("DEV_VNZ")}, [](const ContextoReglas& ctx) {
            const Currency credito = std::max(Currency(), -ctx.importe(0));
            return std::optional<Value>(Value(credito - ctx.importe(1)));
        }));
    const QStringList variables = {f("VAR1_VAL"), f("VAR2_VAL")};
    m.calculos.push_back(Regla::siPositivo(f("DEV_VNZ"), Regla::suma(f("VAR_VAL"), variables), Currency()));
    m.calculos.push_back(Regla::siPositivo(
        f("DEV_VNZ"), Regla::suma(f("RES_DEV"), QStringList{f("DEV_VNZ")} + variables), Currency()));

    // Variable amounts that take away more than the refund.
    m.validaciones.push_back(Regla::validacion(
        CodigosError::DevolucionNegativa331, f("RES_DEV"), G::Bloqueante, {},
        [](const ContextoReglas& ctx) { return ctx.importe(O, QStringLiteral("RES_DEV")) < Currency(); }));
    // Variable amounts stored while there was a refund, which no longer counts.
    m.validaciones.push_back(
        Regla::validacion(CodigosError::ImporteVariableSinDevolucion, f("VAR1_VAL"), G::Aviso,
                          {f("VAR2_VAL"), f("DEV_VNZ")}, [](const ContextoReglas& ctx) {
                              return ctx.importe(O, QStringLiteral("DEV_VNZ")).isZero() &&
                                     (!ctx.importe(O, QStringLiteral("VAR1_VAL")).isZero() ||
                                      !ctx.importe(O, QStringLiteral("VAR2_VAL")).isZero());
                          }));
    return m;
}
