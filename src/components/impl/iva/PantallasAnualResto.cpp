// The last pages of the annual summary, model 390: the computed fields of
// the annual information ("F_INFA"), whose checks come with its page (until
// then a validation of that screen fails as not implemented), and the rules
// of the special operations ("F_OPERESP") and of the invoice series
// ("F_LIBFAC").
//
// The arithmetic is the form's own: a quota is its base at the rate of its
// row, unless the quotas are typed by hand (the mark INFA_MANUAL other than
// "" and "N", as on the accrued-tax page); each total is the sum of the boxes
// above it. The invoice-series page computes nothing: it is only checked.
#include "CodigosError.h"
#include "Pantallas.h"

namespace {
const QString A = QStringLiteral("DEC_390");

QString a390(const QString& nombre) {
    return nombreCampo(A, nombre);
}

// The quotas are computed while the manual mark is "" or "N".
const QStringList kCalculadas = {QString(), QStringLiteral("N")};

// The rows at a rate of each group: purchases of current goods ("BC"),
// expenses ("GS") and investment goods ("BI").
struct Tipo {
    const char* sufijo;
    Currency tipo;
};
const Tipo kTipos[] = {{"4", TiposIVA::SuperReducido}, {"7", TiposIVA::Reducido}, {"16", TiposIVA::General}};

ModuloPantalla soloCalculos(const char* pantalla) {
    ModuloPantalla m;
    m.strPantalla = QLatin1String(pantalla);
    m.booValidacionesEscritas = false;
    return m;
}
} // namespace

ModuloPantalla pantallaInformacionAnual() {
    ModuloPantalla m = soloCalculos("F_INFA");
    const QString manual = a390(QStringLiteral("INFA_MANUAL"));
    struct Grupo {
        const char* nombre;
        QStringList sinTipo; // the rows without a rate
    };
    const Grupo grupos[] = {{"BC", {"0A", "0B"}}, {"GS", {"0"}}, {"BI", {"0"}}};
    QStringList bases, totales;
    for (const Grupo& g : grupos) {
        const QString prefijo = QStringLiteral("IA_%1_").arg(QLatin1String(g.nombre));
        QStringList cuotas;
        for (const Tipo& t : kTipos) {
            const QString base = a390(prefijo + "BI" + t.sufijo), cuota = a390(prefijo + "CT" + t.sufijo);
            m.calculos.push_back(Regla::siValor(manual, kCalculadas, Regla::cuota(cuota, base, t.tipo)));
            bases << base;
            cuotas << cuota;
        }
        for (const QString& s : g.sinTipo) {
            bases << a390(prefijo + "BI" + s);
            cuotas << a390(prefijo + "CT" + s);
        }
        totales << a390(prefijo + "TOT");
        m.calculos.push_back(Regla::suma(totales.back(), cuotas)); // boxes 79, 88, 97
    }
    m.calculos.push_back(Regla::suma(a390(QStringLiteral("IA_TOT_BI")), bases));   // box 98
    m.calculos.push_back(Regla::suma(a390(QStringLiteral("IA_TOT_CT")), totales)); // box 99
    return m;
}

ModuloPantalla pantallaOperacionesEspeciales() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_OPERESP");
    // Boxes 103 to 110, their total (111), and boxes 112 to 117: amounts of
    // operations and subsidies, none of which can be below zero.
    const QStringList operaciones = Regla::serie(
                          a390(QStringLiteral("OE_%1")),
                          {"ENT_INT", "EXP_VIA", "EXP_DEF", "ENV_DEF", "ZON_EXE", "EXE_CD", "EXE_SD", "ISP"}),
                      otras = Regla::serie(a390(QStringLiteral("OE_%1")),
                                           {"REAGP", "RE", "SUB_EXP", "SUB_CAP", "SUB_IMP", "SUB_FIN"});
    m.calculos.push_back(Regla::suma(a390(QStringLiteral("OE_TOT")), operaciones));
    for (const QString& campo : operaciones + otras)
        m.validaciones.push_back(Regla::noNegativo(campo));
    return m;
}

ModuloPantalla pantallaLibrosFacturas() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_LIBFAC");
    using G = ReglaValidacion::Gravedad;
    // Each row of the issued ("EMI") and then of the received ("REC")
    // invoices: its series, first and last number.
    for (const char* lado : {"EMI", "REC"})
        for (int fila = 1; fila <= 12; ++fila) {
            auto campo = [&](const char* parte) {
                return nombreCampo(QStringLiteral("FACTURAS"),
                                   QStringLiteral("%1_%2_%3")
                                       .arg(QLatin1String(lado), QLatin1String(parte))
                                       .arg(fila, 2, 10, QLatin1Char('0')));
            };
            const QString serie = campo("SERIE"), inicio = campo("INICIO"), fin = campo("FIN");
            // Read by position: 0 the series (trimmed), 1 the first, 2 the last number.
            const QStringList fila3 = {serie, inicio, fin};
            auto con = [&](int codigo, const QString& sobre, G gravedad,
                           std::function<bool(const QString&, qint64, qint64)> incumple) {
                ReglaValidacion v =
                    Regla::validacion(codigo, sobre, gravedad, fila3, [incumple](const ContextoReglas& ctx) {
                        return incumple(ctx.texto(0), ctx.valor(1).toInt(), ctx.valor(2).toInt());
                    });
                v.textos = [fila](const ContextoReglas& ctx) {
                    return QStringList{ctx.texto(0), QString::number(fila)};
                };
                m.validaciones.push_back(std::move(v));
            };
            // Numbers need the series they belong to.
            con(CodigosError::FacturasSinSerie, serie, G::Bloqueante,
                [](const QString& s, qint64 a, qint64 b) { return s.isEmpty() && (a != 0 || b != 0); });
            con(CodigosError::FacturasPrimeroMayor, inicio, G::Bloqueante,
                [](const QString& s, qint64 a, qint64 b) { return !s.isEmpty() && a > b; });
            // The twelfth row may stand for all remaining invoices, counted from 1.
            if (fila == 12)
                con(CodigosError::RestofacNoEmpiezaEnUno, inicio, G::Bloqueante,
                    [](const QString& s, qint64 a, qint64) {
                        return s.toUpper() == QLatin1String("RESTOFAC") && a != 1;
                    });
            con(CodigosError::SerieSinNumeros, serie, G::Aviso,
                [](const QString& s, qint64 a, qint64 b) { return !s.isEmpty() && a == 0 && b == 0; });
        }
    return m;
}
