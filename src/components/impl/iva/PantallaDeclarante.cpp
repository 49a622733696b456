// Rules of the declarant screen "F_DECLARANTE" (object "DECLARANTE").
#include "CatalogoIVA.h"
#include "CodigosError.h"
#include "Pantallas.h"

#include "core/Text.h"

namespace {
// Every rule of this screen reads and reports fields of this one object.
const QString D = QStringLiteral("DECLARANTE");

// A NIF box left empty holds zeros only (the screen pads it to nine characters).
bool nifVacio(const QString& nif) {
    // An empty text also counts as empty, because the loop finds no other character: "000000000"
    // gives true, "00000001X" false.
    for (QChar c : nif)
        if (c != QLatin1Char('0')) return false;
    return true;
}

// The item of the province list that the field names (by code or by name).
CollectionPtr provincia(const ContextoReglas& ctx) {
    // A null result means the field names no item of the list, and the province and postal-code
    // checks below read it that way.
    return ctx.catalogo().itemLista(QStringLiteral("PROVINCIAS"), ctx.texto(D, QStringLiteral("PROVINCIA")),
                                    true);
}

// The two control digits of a bank account (entity, branch, account number).
QString digitosControl(const QString& entidad, const QString& sucursal, const QString& cuenta) {
    static const int pesos[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    auto digito = [](const QString& diez) {
        int suma = 0;
        // Each of the ten digits is multiplied by the weight in its position and summed, so the
        // string must hold ten digits; the only caller checks the account's shape first.
        for (int i = 0; i < 10; ++i)
            suma += (diez[i].unicode() - '0') * pesos[i];
        // The digit is 11 less the remainder of the sum by 11, with 11 becoming 0 and 10 becoming
        // 1: a sum of 30 leaves 8 and gives 3, 22 leaves 0 and gives 0, 23 leaves 1 and gives 1.
        int d = 11 - suma % 11;
        if (d == 11) d = 0;
        if (d == 10) d = 1;
        return QString::number(d);
    };
    // Entity and branch, four digits each, are padded with "00" to ten for the first digit; the
    // second covers the ten-digit account number.
    return digito(QStringLiteral("00") + entidad + sucursal) + digito(cuenta);
}

// The four parts of the declarant's bank account as entered: empty only when all four are blank,
// and well formed when booDigitos accepts them with the counts 4, 4, 2 and 10.
struct Cuenta {
    QString entidad, sucursal, dc, numero;
    bool vacia() const { return entidad.isEmpty() && sucursal.isEmpty() && dc.isEmpty() && numero.isEmpty(); }
    bool bienFormada() const {
        return ReglasComunes::booDigitos(entidad, 4) && ReglasComunes::booDigitos(sucursal, 4) &&
               ReglasComunes::booDigitos(dc, 2) && ReglasComunes::booDigitos(numero, 10);
    }
};

Cuenta cuenta(const ContextoReglas& ctx) {
    return {ctx.texto(D, QStringLiteral("CODENT")), ctx.texto(D, QStringLiteral("CODSUC")),
            ctx.texto(D, QStringLiteral("DIGCON")), ctx.texto(D, QStringLiteral("NUMCTA"))};
}

// The activity section that the epigraph, description and simplified-regime rules depend on.
QString seccion(const ContextoReglas& ctx) {
    return ctx.texto(D, QStringLiteral("ACT_CL"));
}

// A section is valid when the list "SECCIONES" has an item for it.
bool seccionValida(const ContextoReglas& ctx) {
    return ctx.catalogo().itemLista(QStringLiteral("SECCIONES"), seccion(ctx)) != nullptr;
}

QString campo(const char* nombre) {
    return nombreCampo(D, QLatin1String(nombre));
}

// A validation about a field of the declarant whose condition also reads
// the fields otros.
ReglaValidacion validacion(int codigo, const char* campo, ReglaValidacion::Gravedad gravedad,
                           std::initializer_list<const char*> otros,
                           std::function<bool(const ContextoReglas&)> incumple) {
    // The other fields are named on this object and become the rule's inputs, so its condition may
    // read them besides its own field.
    QStringList entradas;
    for (const char* o : otros)
        entradas << nombreCampo(D, QLatin1String(o));
    return Regla::validacion(codigo, nombreCampo(D, QLatin1String(campo)), gravedad, entradas,
                             std::move(incumple));
}
} // namespace

// Validations are run in the order they are pushed here, so findings come out in this order; those
// of gravity Aviso are reported but do not make the screen fail.
ModuloPantalla pantallaDeclarante() {
    using G = ReglaValidacion::Gravedad;
    using namespace CodigosError;
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_DECLARANTE");

    // The tax-situation texts follow from the chosen option.
    m.calculos.push_back(textoSituacion(D, false, "SIT_TRIB_CAS", false));
    m.calculos.push_back(textoSituacion(D, false, "SIT_TRIB_EUS", true));

    // An empty NIF and an all-zero one both count as missing.
    m.validaciones.push_back(validacion(FaltaNif, "NIF", G::Bloqueante, {}, [](const ContextoReglas& ctx) {
        return nifVacio(ctx.texto(D, QStringLiteral("NIF")));
    }));
    // Skipped for an empty NIF, so a missing NIF gives one finding, not two.
    m.validaciones.push_back(validacion(NifNoValido, "NIF", G::Bloqueante, {}, [](const ContextoReglas& ctx) {
        const QString nif = ctx.texto(D, QStringLiteral("NIF"));
        return !nifVacio(nif) && !ctx.booNifValido(nif);
    }));
    m.validaciones.push_back(Regla::vacio(FaltaNombre, campo("NOMBRE")));
    m.validaciones.push_back(Regla::vacio(FaltaDomicilio, campo("VIA"), G::Aviso));
    m.validaciones.push_back(Regla::vacio(FaltaTelefono, campo("TFNO"), G::Aviso));
    // Exactly one of the four situations must be marked: none marked and two marked both fail.
    m.validaciones.push_back(validacion(
        SituacionNoElegida, "SIT_TRIB_GE", G::Bloqueante, {"SIT_TRIB_EXP", "SIT_TRIB_RES", "SIT_TRIB_SIMP"},
        [](const ContextoReglas& ctx) { return numeroSituacionesElegidas(ctx, D, false) != 1; }));
    m.validaciones.push_back(Regla::noEnLista(SiglasNoValidas, campo("SIGLAS"), QStringLiteral("SIGLAS")));
    m.validaciones.push_back(
        validacion(ProvinciaNoValida, "PROVINCIA", G::Bloqueante, {}, [](const ContextoReglas& ctx) {
            // A blank province passes; only a value the list does not know fails.
            return !ctx.texto(D, QStringLiteral("PROVINCIA")).isEmpty() && !provincia(ctx);
        }));
    m.validaciones.push_back(
        validacion(CodigoPostalNoValido, "COD_POS", G::Bloqueante, {}, [](const ContextoReglas& ctx) {
            const QString cp = ctx.texto(D, QStringLiteral("COD_POS"));
            // A blank postal code passes; any other must be accepted by booDigitos with 5.
            return !cp.isEmpty() && !ReglasComunes::booDigitos(cp, 5);
        }));
    // The first two digits of a postal code are the province's number.
    m.validaciones.push_back(validacion(
        CodigoPostalOtraProvincia, "COD_POS", G::Aviso, {"PROVINCIA"}, [](const ContextoReglas& ctx) {
            const QString cp = ctx.texto(D, QStringLiteral("COD_POS"));
            CollectionPtr p = provincia(ctx);
            // A malformed code or an unknown province is left to the rules above, so this warning
            // never repeats their findings.
            if (!ReglasComunes::booDigitos(cp, 5) || !p) return false;
            bool numerico = false;
            const int codigo = trimBlanks(p->text(QStringLiteral("CODIGO"))).toInt(&numerico);
            // Compared as numbers, so a code "08001" matches a province code "8"; a province code
            // that is not a number gives no warning.
            return numerico && cp.left(2).toInt() != codigo;
        }));
    m.validaciones.push_back(Regla::noEnLista(SeccionNoValida, campo("ACT_CL"), QStringLiteral("SECCIONES")));
    // Section "0" has no epigraphs: the user describes the activity instead.
    m.validaciones.push_back(
        validacion(EpigrafeNoValido, "ACT_EPI", G::Bloqueante, {"ACT_CL"}, [](const ContextoReglas& ctx) {
            const QString s = seccion(ctx);
            // Empty, "0" and unknown sections get no epigraph check; an unknown section has its
            // own finding from the list rule.
            if (s.isEmpty() || s == QLatin1String("0") || !seccionValida(ctx)) return false;
            const QString epigrafe = ReglasComunes::epigrafeCinco(ctx.texto(D, QStringLiteral("ACT_EPI")));
            // The epigraph is looked up with the section's text put before it; an epigraph that
            // comes out empty fails at once.
            return epigrafe.isEmpty() || !ctx.catalogo().epigrafeSeccion(s, s + epigrafe);
        }));
    m.validaciones.push_back(validacion(
        FaltaDescripcionActividad, "ACT_DES", G::Bloqueante, {"ACT_CL"}, [](const ContextoReglas& ctx) {
            // Only section "0" needs the description, since it has no epigraphs.
            return seccion(ctx) == QLatin1String("0") && ctx.texto(D, QStringLiteral("ACT_DES")).isEmpty();
        }));
    m.validaciones.push_back(Regla::vacio(FaltaActividadPrincipal, campo("ACT_CL"), G::Aviso));
    // A declarant of the simplified regime needs an activity the regime admits.
    m.validaciones.push_back(
        validacion(EpigrafeNoSimplificado, "ACT_EPI", G::Bloqueante, {"SIT_TRIB_SIMP", "ACT_CL"},
                   [](const ContextoReglas& ctx) {
                       const QString epigrafe = ctx.texto(D, QStringLiteral("ACT_EPI"));
                       // Checked only when the simplified-regime mark is set and an epigraph is
                       // given.
                       return ctx.marca(D, QStringLiteral("SIT_TRIB_SIMP")) && !epigrafe.isEmpty() &&
                              !ctx.catalogo().booPermitidoSimplificado(seccion(ctx), epigrafe);
                   }));
    // The bank account for direct debit: all four parts or none.
    m.validaciones.push_back(validacion(CuentaNoValida, "CODENT", G::Bloqueante,
                                        {"CODSUC", "DIGCON", "NUMCTA"}, [](const ContextoReglas& ctx) {
                                            const Cuenta c = cuenta(ctx);
                                            // A blank account passes; a partly filled or malformed
                                            // one fails, reported on CODENT.
                                            return !c.vacia() && !c.bienFormada();
                                        }));
    m.validaciones.push_back(validacion(CuentaNoValida, "DIGCON", G::Bloqueante,
                                        {"CODENT", "CODSUC", "NUMCTA"}, [](const ContextoReglas& ctx) {
                                            const Cuenta c = cuenta(ctx);
                                            // Only a well-formed account reaches the control
                                            // digits, so a malformed one gives just the CODENT
                                            // finding and digitosControl gets parts that
                                            // booDigitos accepted.
                                            return c.bienFormada() &&
                                                   digitosControl(c.entidad, c.sucursal, c.numero) != c.dc;
                                        }));
    // The module is returned by value with its calculations first, then its validations.
    return m;
}
