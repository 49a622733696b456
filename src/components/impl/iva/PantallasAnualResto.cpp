// The last pages of the annual summary, model 390: the computed fields and
// the checks of the annual information ("F_INFA"), and the rules of the
// special operations ("F_OPERESP") and of the invoice series ("F_LIBFAC").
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

// The pro-rata marks of the page and the kind of line each stands for.
struct MarcaProrrata {
    const char* campo;
    const char* tipo; // PRORRATA.PR_TIPO of its lines
    int conLineasSinMarca;
    int conMarcaSinLineas;
};
const MarcaProrrata kMarcas[] = {
    {"PR_GNAL", "G", CodigosError::ProrrataGeneralSinMarcar, CodigosError::ProrrataGeneralSinLineas},
    {"PR_ESP", "E", CodigosError::ProrrataEspecialSinMarcar, CodigosError::ProrrataEspecialSinLineas}};

bool hayLineasDeTipo(const ContextoReglas& ctx, const QString& tipo) {
    for (const DataObjectPtr& fila : ctx.filas(QStringLiteral("PRORRATA")))
        if (ctx.texto(*fila, QStringLiteral("PR_TIPO")).compare(tipo, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The warnings of the pro-rata marks against the return's pro-rata lines
// (the rows handed to the validation, "PRORRATA"), and of box 100 while a
// mark is ticked. The page answers the first four by unticking or ticking
// the mark (a mark without its lines first, then lines without their mark);
// the last two are asked and stored as they stand.
void avisosProrrata(ModuloPantalla& m) {
    using G = ReglaValidacion::Gravedad;
    const QString lineas = nombreFilas(QStringLiteral("PRORRATA"));
    // A mark ticked without its lines, then lines without their mark.
    for (const bool marcada : {true, false})
        for (const MarcaProrrata& p : kMarcas) {
            const QString tipo = QLatin1String(p.tipo);
            m.validaciones.push_back(Regla::validacion(
                marcada ? p.conMarcaSinLineas : p.conLineasSinMarca, a390(QLatin1String(p.campo)), G::Aviso,
                {lineas}, [p, tipo, marcada](const ContextoReglas& c) {
                    return c.marca(A, QLatin1String(p.campo)) == marcada &&
                           hayLineasDeTipo(c, tipo) != marcada;
                }));
        }
    const QString previa = a390(QStringLiteral("IMP_ANT_PR"));
    const QStringList marcas = {a390(QStringLiteral("PR_GNAL")), a390(QStringLiteral("PR_ESP"))};
    auto conMarca = [](const ContextoReglas& c) {
        return c.marca(A, QStringLiteral("PR_GNAL")) || c.marca(A, QStringLiteral("PR_ESP"));
    };
    auto importe = [](const ContextoReglas& c, const char* campo) {
        return c.importe(A, QLatin1String(campo));
    };
    // The deductible quota before the pro-rata rule cannot exceed the
    // quotas borne in the year (box 99).
    m.validaciones.push_back(Regla::validacion(CodigosError::ProrrataSuperaCuotas, previa, G::Aviso,
                                               marcas + QStringList{a390(QStringLiteral("IA_TOT_CT"))},
                                               [conMarca, importe](const ContextoReglas& c) {
                                                   return conMarca(c) &&
                                                          importe(c, "IMP_ANT_PR") > importe(c, "IA_TOT_CT");
                                               }));
    // A pro-rata is applied to box 100: ticked with the box empty, nothing is.
    m.validaciones.push_back(Regla::validacion(CodigosError::ProrrataSinCuotaPrevia, previa, G::Aviso, marcas,
                                               [conMarca, importe](const ContextoReglas& c) {
                                                   return conMarca(c) && importe(c, "IMP_ANT_PR").isZero();
                                               }));
}

} // namespace

ModuloPantalla pantallaInformacionAnual() {
    ModuloPantalla m;
    m.strPantalla = QStringLiteral("F_INFA");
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
    avisosProrrata(m);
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
