// The round trip of the worked model-300 returns (filed for a quarter as
// model 300 and for a month as model 320), of monthly returns of models 330
// and 331, of worked annual and simplified-regime returns (models 390, 310
// and 391), and of one return of each model with every box given a value,
// into the print module's data file: each one stored into the user database
// as the editor stores it, loaded back as a listed return is loaded for
// filing and written into one data file. Every box the database holds must
// be in the file with its value and sign, in the module's reading of the
// file, and on the module's printed form: a box computed right and written
// as zeros (or with its sign lost) is the fault these tests catch.
#include "EntornoPresentacion.h"

#include "../iva/Liquidaciones310.h"
#include "../iva/Liquidaciones391.h"
#include "../iva/LiquidacionesAnuales.h"
#include "../iva/LiquidacionesTrabajadas.h"
#include "CarpetaModulo.h"
#include "ImpresoDeclaracion.h"
#include "LectorDatos.h"
#include "ModuloImpresion.h"

#include "components/CadenaPaginas.h"
#include "core/Database.h"
#include "core/Text.h"
#include "declarants/clsDeclarante.h"
#include "declarations/clsDeclaracion.h"
#include "filing/ClsPresentacion.h"
#include "library/FuncConversionYColecciones.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace liquidaciones;

namespace {

const QString kNif = QStringLiteral("12345678Z");
const QString kDeclaracion = QStringLiteral("DECLARACION");
const QString kDec300 = QStringLiteral("DEC_300");

// A model as the round trip files it: its data object and table, the
// thousands offset of its boxes, the period its returns are for and the
// period's description in the filing list and on the printed form.
// The boxes of the amount to pay, the surcharge and the interest (0: the
// model has none): surcharge and interest are filed only with an amount to pay.
struct Modelo {
    QString modelo, objeto;
    int offset;
    QString periodo, desCas, desEus, impreso;
    int ingresar = 0, recargo = 0, intereses = 0;
};
const Modelo k300{"300",           "DEC_300", 1000, "1", "Primer trimestre", "Lehen hiruhilekoa",
                  "1er TRIMESTRE", 40,        43,   44};
// The large company's monthly return: the quarterly return's object and boxes.
const Modelo k320{"320", "DEC_300", 1000, "E", "Enero", "Urtarrila", "ENERO", 40, 43, 44};
const Modelo k330{"330", "DEC_300", 1000, "M", "Marzo", "Martxoa", "MARZO", 40, 43, 44};
const Modelo k331{"331", "DEC_331", 3000, "M", "Marzo", "Martxoa", "MARZO"};
const Modelo k310{"310",           "DEC_310", 2000, "1", "Primer trimestre", "Lehen hiruhilekoa",
                  "1er TRIMESTRE", 85,        88,   89};
const Modelo k390{"390", "DEC_390", 4000, "0", "Anual", "Urtekoa", "ANUAL", 60, 64, 65};
const Modelo k391{"391", "DEC_391", 5000, "0", "Anual", "Urtekoa", "ANUAL", 129, 133, 134};
const QString kDec390 = QStringLiteral("DEC_390");

// The annual returns carry invoice series.
bool booAnual(const Modelo& m) {
    return m.modelo == k390.modelo || m.modelo == k391.modelo;
}
const QString kFacturas = QStringLiteral("FACTURAS");

// Box number -> value in the database's plain form ("-1234.5", "16", a
// text as written); boxes that hold nothing are left out.
using Casillas = std::map<int, QString>;

// A field of the return that carries a box, and the decimals its record is
// written with (-1 for a text).
struct CampoCasilla {
    QString objeto, campo, tabla, tipo;
    int casilla = 0;
    int decimales = -1;
};

std::vector<CampoCasilla> camposConCasilla(const Modelo& m) {
    const GestorObjetos& o = *varGlobal().objGestorObjetos;
    std::vector<CampoCasilla> r;
    for (const auto& [objeto, tabla, offset] :
         {std::tuple{kDeclaracion, QStringLiteral("DECLARACIONES"), 0}, {m.objeto, m.objeto, m.offset}}) {
        for (const QString& campo : o.lstNombresCampos(objeto)) {
            CampoCasilla c{objeto, campo, tabla, o.strTipoCampo(objeto, campo)};
            c.casilla = o.lngCasillaCampo(objeto, campo) - offset;
            if (c.casilla < 1) continue;
            const int d = o.intDecimalesCampo(objeto, campo);
            if (c.tipo == QLatin1String("IMPORTE"))
                c.decimales = 2;
            else if (c.tipo == QLatin1String("PORCENTAJE") || c.tipo == QLatin1String("REAL"))
                c.decimales = d == 2 ? 2 : 3;
            else if (c.tipo == QLatin1String("ENTERO"))
                c.decimales = 0;
            r.push_back(c);
        }
    }
    return r;
}

void anotar(Casillas& r, int casilla, const QString& valor) {
    EXPECT_TRUE(r.emplace(casilla, valor).second) << "box " << casilla << " twice";
}

// The boxes of the return in memory, the values the pages computed.
Casillas casillasEnMemoria(const DataSet& d, const std::vector<CampoCasilla>& campos) {
    const GestorObjetos& o = *varGlobal().objGestorObjetos;
    Casillas r;
    for (const CampoCasilla& c : campos) {
        const Value v = o.vntValor(c.objeto, c.campo, *d.object(c.objeto));
        if (c.decimales < 0) {
            if (!trimBlanks(v.toText()).isEmpty()) anotar(r, c.casilla, v.toText());
            continue;
        }
        const Currency n =
            c.decimales == 0 ? Currency::fromPlainText(QString::number(v.toInt())) : v.toCurrency();
        if (!n.isZero()) anotar(r, c.casilla, n.toPlainText());
    }
    return r;
}

// The boxes of the stored return, read straight from its rows: each box's
// column must be there, and hold its value in the plain form.
Casillas casillasEnBase(Database& bd, const Modelo& m, const std::vector<CampoCasilla>& campos,
                        int secuencia) {
    Casillas r;
    std::map<QString, QueryResult> filas;
    for (const QString& tabla : {QStringLiteral("DECLARACIONES"), m.objeto}) {
        filas[tabla] = bd.query(QStringLiteral("SELECT * FROM %1 WHERE DEC_NIF = ? AND MODELO = ? AND "
                                               "EJERCICIO = '2007' AND PERIODO = ? AND SECUENCIA = ?")
                                    .arg(tabla),
                                {Value(kNif), Value(m.modelo), Value(m.periodo), Value(secuencia)});
        EXPECT_EQ(filas[tabla].rowCount(), 1) << tabla.toStdString();
        if (filas[tabla].rowCount() != 1) return r;
    }
    for (const CampoCasilla& c : campos) {
        const QueryResult& q = filas[c.tabla];
        const int columna = q.columnIndex(c.campo);
        EXPECT_GE(columna, 0) << "box " << c.casilla << " has no column " << c.campo.toStdString();
        if (columna < 0) continue;
        const QString guardado = q.rows[0][static_cast<size_t>(columna)].toText();
        const bool vacio = c.decimales < 0 ? trimBlanks(guardado).isEmpty()
                                           : guardado.isEmpty() || guardado == QLatin1String("0");
        if (!vacio) anotar(r, c.casilla, guardado);
    }
    return r;
}

// The boxes a filing carries of the stored ones: a surcharge and interest
// (boxes 43 and 44 of model 300, 88 and 89 of model 310, 64 and 65 of model
// 390) only with an amount to pay (box 40, 85, 60); left from a time when the
// result was to pay, they are not filed with another result.
Casillas casillasPresentadas(const Modelo& m, Casillas base) {
    if (m.ingresar && !base.count(m.ingresar)) {
        base.erase(m.recargo);
        base.erase(m.intereses);
    }
    return base;
}

// An invoice series as filed: "E" or "R", the series as typed (leading
// blanks kept; the record's padding after it is not the series'), first and last.
using Series = QStringList;
QString serieTexto(const QString& clase, QString serie, qint64 inicio, qint64 fin) {
    while (serie.endsWith(QLatin1Char(' ')))
        serie.chop(1);
    return QStringLiteral("%1|%2|%3|%4").arg(clase, serie).arg(inicio).arg(fin);
}

// The series of the return in memory, issued first, as the filing lists them.
Series seriesEnMemoria(const DataSet& d) {
    const GestorObjetos& o = *varGlobal().objGestorObjetos;
    Series r;
    for (const auto& [clase, prefijo] : {std::pair{"E", "EMI"}, {"R", "REC"}})
        for (int n = 1; n <= 12; ++n) {
            const QString sufijo = QStringLiteral("_%1").arg(n, 2, 10, QLatin1Char('0'));
            auto v = [&](const char* parte) {
                return o.vntValor(kFacturas, QLatin1String(prefijo) + QLatin1String(parte) + sufijo,
                                  *d.object(kFacturas));
            };
            const QString serie = v("_SERIE").toText();
            if (trimBlanks(serie).isEmpty()) continue;
            r << serieTexto(QLatin1String(clase), serie, v("_INICIO").toInt(), v("_FIN").toInt());
        }
    return r;
}

// The series of the stored return, read straight from its row of invoice books.
Series seriesEnBase(Database& bd, const Modelo& m, int secuencia) {
    Series r;
    const QueryResult q =
        bd.query(QStringLiteral("SELECT * FROM LIBROS_FACTURAS WHERE DEC_NIF = ? AND MODELO = ? AND "
                                "EJERCICIO = '2007' AND PERIODO = '0' AND SECUENCIA = ?"),
                 {Value(kNif), Value(m.modelo), Value(secuencia)});
    EXPECT_EQ(q.rowCount(), 1);
    if (q.rowCount() != 1) return r;
    for (const auto& [clase, prefijo] : {std::pair{"E", "EMI"}, {"R", "REC"}})
        for (int n = 1; n <= 12; ++n) {
            const QString sufijo = QStringLiteral("_%1").arg(n, 2, 10, QLatin1Char('0'));
            auto v = [&](const char* parte) {
                const int columna = q.columnIndex(QLatin1String(prefijo) + QLatin1String(parte) + sufijo);
                EXPECT_GE(columna, 0) << prefijo << parte << n;
                return columna < 0 ? Value() : q.rows[0][static_cast<size_t>(columna)];
            };
            const QString serie = v("_SERIE").toText();
            if (trimBlanks(serie).isEmpty()) continue;
            r << serieTexto(QLatin1String(clase), serie, v("_INICIO").toText().toLongLong(),
                            v("_FIN").toText().toLongLong());
        }
    return r;
}

// The "F01" records of one block, read field by field with the record format.
Series seriesEscritas(const GestorFicherosBD& f, const QList<QByteArray>& bloque) {
    Series r;
    for (const QByteArray& linea : bloque) {
        const auto l = f.leerLinea(linea);
        if (l.strTipo != QLatin1String("F01")) continue;
        r << serieTexto(
            l.campo(QStringLiteral("CLASE"))->strTexto, l.campo(QStringLiteral("SERIE"))->strEscrito,
            *l.campo(QStringLiteral("PRIMERO"))->numero, *l.campo(QStringLiteral("ULTIMO"))->numero);
    }
    return r;
}

// The box records of one block, read field by field with the record format.
Casillas casillasEscritas(const GestorFicherosBD& f, const QList<QByteArray>& bloque) {
    Casillas r;
    for (const QByteArray& linea : bloque) {
        const auto l = f.leerLinea(linea);
        EXPECT_TRUE(l.booValida()) << linea.constData();
        if (!l.strTipo.startsWith(QLatin1String("P00"))) continue;
        const int casilla = static_cast<int>(*l.campo(QStringLiteral("CASILLA"))->numero);
        auto campo = [&](const char* nombre) { return l.campo(QLatin1String(nombre)); };
        if (const auto* texto = campo("TEXTO")   ? campo("TEXTO")
                                : campo("MARCA") ? campo("MARCA")
                                                 : campo("EPIGRAFE")) {
            anotar(r, casilla, texto->strTexto);
            continue;
        }
        // Sign first (a field of its own, or the integer part's), then the
        // integer digits and the decimals; amounts carry two implied decimals.
        QString cifras;
        bool negativo = campo("SIGNO") && campo("SIGNO")->strTexto == QLatin1String("-");
        if (const auto* importe = campo("IMPORTE")) {
            cifras = importe->strEscrito;
            cifras.insert(cifras.size() - 2, QLatin1Char('.'));
        } else {
            cifras = (campo("ENTERO") ? campo("ENTERO") : campo("DIGITOS"))->strEscrito;
            if (cifras.startsWith(QLatin1Char('-'))) {
                negativo = true;
                cifras.remove(0, 1);
            }
            if (const auto* decimales = campo("DECIMALES"))
                cifras += QLatin1Char('.') + decimales->strEscrito;
        }
        anotar(r, casilla,
               Currency::fromPlainText((negativo ? QStringLiteral("-") : QString()) + cifras).toPlainText());
    }
    return r;
}

Casillas casillasLeidas(const DeclaracionLeida& d) {
    Casillas r;
    for (const CasillaLeida& c : d.casillas)
        anotar(r, c.intCasilla, c.strValorPlano());
    return r;
}

// The data file's blocks, cut at each "R01"; lines without their CR LF.
std::vector<QList<QByteArray>> bloques(const QByteArray& bytes) {
    std::vector<QList<QByteArray>> r;
    for (const QByteArray& l : bytes.split('\n')) {
        if (l.isEmpty()) continue;
        if (l.startsWith("R01")) r.emplace_back();
        if (!r.empty()) r.back() << l.chopped(1);
    }
    return r;
}

// Monthly returns of an exporter: what the user types into the pages of a
// model-330 or model-331 return. Amounts in cents.
struct Mensual {
    const char* nombre;
    const Modelo* modelo;
    Cent base16, deducible, compensar;
    std::array<Cent, 4> devolucion = {}; // boxes 33 to 36
    Cent maximo = 0;                     // box 38 (model 331)
    Cent variable1 = 0, variable2 = 0;   // boxes 42 and 43 (model 331)
};
const Mensual kMensuales[] = {
    {"a330Ingresar", &k330, 1000000, 50000, 0},
    {"a330CompensaConOperacionesDeDevolucion", &k330, 100000, 90000, 5000, {200000, 0, 0, 0}},
    {"a331TodoDevuelto", &k331, 100000, 300000, 0, {500000, 0, 0, 0}, 1000000},
    {"a331ParteACompensar", &k331, 100000, 300000, 12345, {0, 250000, 0, 1000}, 5000},
    {"a331ConImportesVariables", &k331, 0, 200000, 0, {0, 0, 300000, 0}, 900000, 12050, -1025},
    {"a331SinMaximo", &k331, 0, 4321, 0, {0, 0, 0, 777}},
};

// Epigraphs of activities by modules of the catalogue.
const char* const kEpigrafes[] = {"64110", "67140", "67320", "41910", "97210"};

struct Guardada {
    std::string nombre;
    const Modelo* modelo;
    int secuencia = 0;
    Casillas memoria;
    Series series = {}; // the invoice series of an annual return
    bool valida = true; // the model's validation accepts it
};

struct IdaYVuelta : ::testing::Test {
    EntornoPresentacion e;
    ClsPresentacion p;
    std::map<QString, std::vector<CampoCasilla>> campos = {
        {"300", camposConCasilla(k300)}, {"320", camposConCasilla(k320)}, {"330", camposConCasilla(k330)},
        {"331", camposConCasilla(k331)}, {"390", camposConCasilla(k390)}, {"310", camposConCasilla(k310)},
        {"391", camposConCasilla(k391)}};
    std::vector<Guardada> guardadas;

    void SetUp() override {
        e.usuario->exec(
            QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, SIT_TRIB_RES, SIT_TRIB_CAS, "
                           "SIT_TRIB_EUS) VALUES (?, ?, 'S', 'RÉGIMEN GENERAL', 'ARAUBIDE OROKORRA')"),
            {Value(kNif), Value(QString::fromUtf8("IBÁÑEZ MUÑOZ, JOSÉ"))});
    }

    // A return stored as the editor stores it: the new return created from
    // the returns list, then the amounts of its pages (teclear) stored over
    // it, recalculated on the way.
    Guardada
    guardar(const std::string& nombre, const Modelo& m,
            const std::function<void(const std::function<void(const QString&, const char*, const Value&)>&)>&
                teclear) {
        clsDeclaracion d;
        d.strModelo = m.modelo;
        d.lngEjercicio = 2007;
        d.strPeriodo = m.periodo;
        d.strNif = kNif;
        clsDeclarante registro;
        auto declarante = std::make_shared<DataObject>(QStringLiteral("DECLARANTE"));
        EXPECT_TRUE(registro.booNuevo(*declarante));
        EXPECT_TRUE(registro.booBAS_MEM(declarante, kNif));
        auto datos = DataSet::create();
        datos->addObject(declarante, QStringLiteral("DECLARANTE"));
        EXPECT_TRUE(d.booNUEVA(datos));
        auto poner = [&](const QString& objeto, const char* campo, const Value& v) {
            e.poner(*datos, objeto, QLatin1String(campo), v);
        };
        poner(kDeclaracion, "MODELO", Value(m.modelo));
        poner(kDeclaracion, "EJERCICIO", Value(2007));
        poner(kDeclaracion, "PERIODO", Value(m.periodo));
        poner(kDeclaracion,
              m.modelo == k300.modelo                              ? "ST_RES"
              : m.modelo == k320.modelo                            ? "ST_GRANEMP"
              : m.modelo == k310.modelo || m.modelo == k391.modelo ? "ST_SIMP"
                                                                   : "ST_EXP",
              Value("S"));
        EXPECT_TRUE(d.booALTA_SECUENCIA(datos, QStringLiteral("C")));
        teclear(poner);
        EXPECT_TRUE(d.booMEM_BAS(datos, false, QStringLiteral("C")));
        return {nombre, &m, d.lngSecuencia, casillasEnMemoria(*datos, campos[m.modelo]),
                booAnual(m) ? seriesEnMemoria(*datos) : Series()};
    }

    // A worked model-300 return; besides amounts, it carries boxes of the
    // other kinds, with both signs.
    Guardada guardar300(const Liquidacion& l, int n, const Modelo& m = k300) {
        return guardar(l.nombre, m, [&](const auto& poner) {
            escribirLiquidacion(l, [&](const char* objeto, const char* campo, const Value& v) {
                poner(QLatin1String(objeto), campo, v);
            });
            const QString signo = n % 2 ? QStringLiteral("-") : QString();
            poner(kDec300, "PRUEBA_TEXTO", Value(n % 5 ? QStringLiteral("  Nota %1").arg(n) : QString()));
            poner(kDec300, "PRUEBA_ENTERO", Value(n % 2 ? -7 * n : 7 * n));
            poner(kDec300, "PRUEBA_REAL3",
                  Value(Currency::fromPlainText(signo + QStringLiteral("%1.125").arg(n % 3))));
            poner(kDec300, "PRUEBA_PORC3",
                  Value(Currency::fromPlainText(signo + QStringLiteral("%1.5").arg(n))));
        });
    }

    // The invoice series of the n-th annual return: some issued and received
    // series, a gap between them, a series with leading blanks, and the
    // RESTOFAC row.
    template <class Poner> static void ponerSeries(const Poner& poner, int n) {
        const auto serie = [&](const char* lado, int fila, const QString& texto, int inicio, int fin) {
            const QString sufijo = QStringLiteral("_%1").arg(fila, 2, 10, QLatin1Char('0'));
            const QString pre = QLatin1String(lado);
            poner(kFacturas, (pre + "_SERIE" + sufijo).toLatin1().constData(), Value(texto));
            poner(kFacturas, (pre + "_INICIO" + sufijo).toLatin1().constData(), Value(inicio));
            poner(kFacturas, (pre + "_FIN" + sufijo).toLatin1().constData(), Value(fin));
        };
        serie("EMI", 1, QStringLiteral("A%1").arg(n), 1, 100 * n);
        serie("EMI", 1 + n % 11, QStringLiteral("  B-2007"), 10, 2000000000);
        serie("REC", 3, QStringLiteral("R"), n, n + 5);
        if (n % 2) serie("REC", 12, QStringLiteral("RESTOFAC"), 1, 40 + n);
    }

    // A worked annual return, with special operations and invoice series of its own.
    Guardada guardar390(const LiquidacionAnual& l, int n) {
        return guardar(l.nombre, k390, [&](const auto& poner) {
            escribirLiquidacionAnual(l, [&](const char* objeto, const char* campo, const Value& v) {
                poner(QLatin1String(objeto), campo, v);
            });
            poner(kDec390, "OE_ENT_INT", importe(100000 * n + 1));
            poner(kDec390, "OE_EXP_DEF", importe(n % 2 ? 2550 : 0));
            poner(kDec390, "OE_SUB_FIN", importe(77 * n));
            ponerSeries(poner, n);
        });
    }

    // A worked annual summary of the simplified regime, of the tax year 2007,
    // with invoice series of its own.
    Guardada guardar391(const Liquidacion391& l, int n) {
        return guardar(l.nombre, k391, [&](const auto& poner) {
            escribirLiquidacion391(l, [&](const char* objeto, const char* campo, const Value& v) {
                poner(QLatin1String(objeto), campo, v);
            });
            ponerSeries(poner, n);
        });
    }

    // A worked model-310 return, of the tax year 2007.
    Guardada guardar310(const Liquidacion310& l) {
        return guardar(l.nombre, k310, [&](const auto& poner) {
            escribirLiquidacion310(l, [&](const char* objeto, const char* campo, const Value& v) {
                poner(QLatin1String(objeto), campo, v);
            });
        });
    }

    // A return of the model with every box given a value (an activity's
    // epigraph one of the catalogue)
    // of its own by its kind: amounts of both signs, percentages,
    // quantities, integers, marks and texts; the pages' rules then compute
    // theirs over them.
    Guardada guardarTodas(const Modelo& m) {
        const GestorObjetos& o = *varGlobal().objGestorObjetos;
        return guardar("todasLasCasillas" + m.modelo.toStdString(), m, [&](const auto& poner) {
            int n = 0;
            for (const CampoCasilla& c : campos[m.modelo]) {
                // The annual summary numbers its boxes anew on its own
                // object: the common object's boxes stay empty on it.
                if (m.objeto != kDec300 && m.objeto != k331.objeto && c.objeto == kDeclaracion) continue;
                // The fixture's own fields of other kinds have their cases above.
                if (c.campo.startsWith(QLatin1String("PRUEBA_"))) continue;
                ++n;
                const QString campo = c.campo;
                const QByteArray nombre = campo.toLatin1();
                if (c.tipo == QLatin1String("IMPORTE"))
                    poner(c.objeto, nombre.constData(),
                          Value(Currency::fromPlainText(QStringLiteral("%1%2.%3")
                                                            .arg(n % 2 ? "-" : "")
                                                            .arg(n * 7)
                                                            .arg(n % 100, 2, 10, QLatin1Char('0')))));
                else if (c.tipo == QLatin1String("PORCENTAJE") || c.tipo == QLatin1String("REAL"))
                    poner(c.objeto, nombre.constData(),
                          Value(Currency::fromPlainText(QStringLiteral("%1.5").arg(n % 90))));
                else if (c.tipo == QLatin1String("ENTERO"))
                    poner(c.objeto, nombre.constData(), Value(n));
                else if (c.tipo == QLatin1String("EPIGRAFE"))
                    poner(c.objeto, nombre.constData(),
                          Value(QLatin1Char('1') + QLatin1String(kEpigrafes[n % std::size(kEpigrafes)])));
                else if (c.tipo == QLatin1String("MARCA"))
                    poner(c.objeto, nombre.constData(), Value(QStringLiteral("X")));
                else if (campo == QLatin1String("VAR1_TXT") || campo == QLatin1String("VAR2_TXT"))
                    // The code of a text of the variable amounts' list.
                    poner(c.objeto, nombre.constData(),
                          Value(campo == QLatin1String("VAR1_TXT") ? QStringLiteral("03")
                                                                   : QStringLiteral("05")));
                else
                    poner(c.objeto, nombre.constData(),
                          Value(QStringLiteral("T%1").arg(n).left(
                              qMax(1, o.intLongitudCampo(c.objeto, campo)))));
            }
            // Agricultural activities in the second and third rows, so that
            // their computed boxes hold something too.
            if (m.objeto == k310.objeto || m.objeto == k391.objeto) {
                poner(m.objeto, "EPI_ACT_2", Value(QStringLiteral("01200")));
                poner(m.objeto, "EPI_ACT_3", Value(QStringLiteral("01700")));
            }
        });
    }

    Guardada guardarMensual(const Mensual& r) {
        return guardar(r.nombre, *r.modelo, [&](const auto& poner) {
            poner(kDeclaracion, "RG_BI16", importe(r.base16));
            poner(kDeclaracion, "ID_INT", importe(r.deducible));
            poner(kDeclaracion, "POR_VNZ", importe(10000));
            poner(kDeclaracion, "CUOTA_COMP", importe(r.compensar));
            const char* devolucion[] = {"EXPOR", "ENT_INT", "OPER_SUJ", "OPER_NO_SUJ"};
            for (size_t i = 0; i < r.devolucion.size(); ++i)
                poner(kDeclaracion, devolucion[i], importe(r.devolucion[i]));
            if (r.modelo != &k331) return;
            poner(k331.objeto, "MAX_DEV", importe(r.maximo));
            poner(k331.objeto, "VAR1_VAL", importe(r.variable1));
            poner(k331.objeto, "VAR2_VAL", importe(r.variable2));
        });
    }

    // The stored return loaded back as the filing loads a listed return
    // (the filing object's own loader, through the record classes of the
    // declarant and the return): the data set it hands to the model's
    // validation.
    DataSetPtr cargar(const Guardada& g) {
        const Modelo& m = *g.modelo;
        auto fila = std::make_shared<Collection>();
        for (const auto& [k, v] : {std::pair{"NIF", kNif},
                                   {"EJERCICIO", QStringLiteral("2007")},
                                   {"MODELO", m.modelo},
                                   {"PERIODO", m.periodo},
                                   {"SECUENCIA", QString::number(g.secuencia)},
                                   {"DES_CAS", m.desCas},
                                   {"DES_EUS", m.desEus},
                                   {"INT_DEM", QStringLiteral("0,00")},
                                   {"VAR_VAL", QStringLiteral("0,00")}})
            fila->add(Value(v), QLatin1String(k));
        Collection filas;
        filas.add(Value(fila));
        Collection errores;
        e.iva->validada300.reset();
        e.iva->validada390.reset();
        // A return the validation refuses is still loaded as the filing loads it.
        EXPECT_EQ(p.booValidarSeleccion(filas, QStringLiteral("P"), errores), g.valida);
        return booAnual(m) ? e.iva->validada390 : e.iva->validada300;
    }

    // The module fed the data file, run with an empty error file: the text
    // of each return's pages by model and sequence number (one copy; a long
    // return goes on over the next page, which repeats the header).
    std::map<std::pair<QString, int>, QString> impresas() {
        datos_modulo::CarpetaModulo m;
        m.datos(e.contenido());
        QString err;
        EXPECT_EQ(m.ejecutar({m.parametros({{"COPIASADMINISTRACION", "0"}})}, &err), 0) << err.toStdString();
        EXPECT_EQ(datos_modulo::leer(m.ruta("ORV errores.txt")), QByteArray());

        std::map<std::pair<QString, int>, QString> paginas;
        static const QRegularExpression cabecera(QStringLiteral("Modelo (\\d+)[\\s\\S]*Secuencia: (\\d+)"));
        for (const QString& pagina : datos_modulo::textoPdf(m.pdf()).split(QLatin1Char('\f'))) {
            const auto c = cabecera.match(pagina);
            // The PDF's text as read, its ligatures ("ﬁ") taken apart.
            if (c.hasMatch())
                paginas[{c.captured(1), c.captured(2).toInt()}] +=
                    pagina.normalized(QString::NormalizationForm_KC);
        }
        return paginas;
    }

    // The row of a view for a stored return: the columns asked for, in order.
    std::vector<Value> filaVista(const char* vista, const char* columnas, const Guardada& g) {
        const QueryResult r = e.usuario->query(
            QStringLiteral("SELECT %1 FROM %2 WHERE NIF = ? AND MODELO = ? AND SECUENCIA = ?")
                .arg(QLatin1String(columnas), QLatin1String(vista)),
            {Value(kNif), Value(g.modelo->modelo), Value(g.secuencia)});
        EXPECT_EQ(r.rowCount(), 1);
        return r.rows.empty() ? std::vector<Value>(8) : r.rows[0];
    }

    // A loaded return filed alone into a new data file, with the bank
    // account's record or without it: the boxes written, which the module
    // reads back as they are.
    Casillas presentarSola(DataSet& cargada, bool conCuenta) {
        QFile::remove(e.fichero());
        EXPECT_TRUE(p.booCrearFichero(cargada, e.fichero(), QStringLiteral("P")));
        const auto bs = bloques(e.contenido());
        EXPECT_EQ(bs.size(), 1u);
        if (bs.size() != 1) return {};
        EXPECT_EQ(
            std::any_of(bs[0].begin(), bs[0].end(), [](const QByteArray& l) { return l.startsWith("R03"); }),
            conCuenta);
        const Casillas escritas = casillasEscritas(*e.ficheros, bs[0]);
        const LecturaDatos lectura = leerFicheroDatos(*e.ficheros, e.contenido(), QStringLiteral("C"));
        EXPECT_EQ(lectura.declaraciones.size(), 1u);
        if (lectura.declaraciones.size() == 1) {
            EXPECT_EQ(casillasLeidas(lectura.declaraciones[0]), escritas);
        }
        return escritas;
    }

    // The one printed return's text.
    QString impresaSola() {
        const auto paginas = impresas();
        EXPECT_EQ(paginas.size(), 1u);
        return paginas.empty() ? QString() : paginas.begin()->second;
    }

    // Every worked return stored, loaded back and written into the data
    // file, in the order of the tables.
    void guardarYEscribir() {
        int n = 0;
        for (const Liquidacion& l : kLiquidaciones)
            guardadas.push_back(guardar300(l, ++n));
        // The same worked returns filed by a large company for January.
        for (const Liquidacion& l : kLiquidaciones)
            guardadas.push_back(guardar300(l, ++n, k320));
        for (const Mensual& r : kMensuales)
            guardadas.push_back(guardarMensual(r));
        n = 0;
        for (const LiquidacionAnual& l : kLiquidacionesAnuales)
            guardadas.push_back(guardar390(l, ++n));
        for (const Liquidacion310& l : kLiquidaciones310)
            guardadas.push_back(guardar310(l));
        n = 0;
        for (const Liquidacion391& l : kLiquidaciones391)
            guardadas.push_back(guardar391(l, ++n));
        for (const Modelo* m : {&k300, &k320, &k330, &k331, &k390, &k310, &k391}) {
            guardadas.push_back(guardarTodas(*m));
            // Amounts no return could hold together: the annual summaries'
            // and the simplified regime's own checks refuse them (the
            // quarterly ones are scripted here).
            guardadas.back().valida = m != &k390 && m != &k310 && m != &k391;
        }
        for (const Guardada& g : guardadas) {
            SCOPED_TRACE(g.nombre);
            p.FijarModeloPresentacion(g.modelo->modelo);
            const DataSetPtr cargada = cargar(g);
            ASSERT_TRUE(cargada);
            // A result to pay, as the stored returns' summary tells it: an
            // amount in the model object's box of the amount to pay.
            e.iva->booIngresar = g.modelo->ingresar && g.memoria.count(g.modelo->ingresar) > 0;
            ASSERT_TRUE(p.booCrearFichero(*cargada, e.fichero(), QStringLiteral("P")));
        }
    }
};

// A worked return of a table by its name.
template <class Tabla> auto porNombre(const Tabla& tabla, const char* nombre) {
    const auto it = std::find_if(std::begin(tabla), std::end(tabla),
                                 [&](const auto& l) { return std::string(l.nombre) == nombre; });
    EXPECT_NE(it, std::end(tabla)) << nombre;
    return *it;
}

// A box of a printed form with its amount in the screen form.
bool impresaCon(const QString& impreso, int casilla, Currency importe) {
    const QString texto = FuncConversionYColecciones::strCurrencyMEM_PAN(importe, true, 2, true);
    const QRegularExpression linea(QStringLiteral("\\[%1\\]\\s+%2(\\s|$)")
                                       .arg(casilla, 3, 10, QLatin1Char('0'))
                                       .arg(QRegularExpression::escape(texto)));
    return linea.match(impreso).hasMatch();
}

// A box that a printed form does not carry.
bool sinImprimir(const QString& impreso, int casilla) {
    return !impreso.contains(QStringLiteral("[%1]").arg(casilla, 3, 10, QLatin1Char('0')));
}

} // namespace

TEST_F(IdaYVuelta, CadaCasillaGuardadaLlegaAlFicheroYAlModulo) {
    guardarYEscribir();
    const QByteArray bytes = e.contenido();
    const auto bs = bloques(bytes);
    ASSERT_EQ(bs.size(), guardadas.size());
    const LecturaDatos lectura = leerFicheroDatos(*e.ficheros, bytes, QStringLiteral("C"));
    for (const Hallazgo& h : lectura.hallazgos)
        ADD_FAILURE() << h.intLinea << " " << h.strTexto.toStdString();
    ASSERT_EQ(lectura.declaraciones.size(), guardadas.size());

    int aCompensar = 0, sinRecargo = 0, sinRecargo310 = 0, sinRecargo391 = 0;
    std::map<QString, std::set<int>> casillasModelo; // the model object's boxes filed, by model
    std::map<QString, std::set<int>> negativas;      // the boxes filed below zero, by model
    std::map<QString, std::set<int>> filadas;        // every box filed, by model
    std::map<QString, int> complementariasTrasDevolucion;
    for (size_t i = 0; i < guardadas.size(); ++i) {
        const Guardada& g = guardadas[i];
        const Modelo& m = *g.modelo;
        SCOPED_TRACE(g.nombre);
        const Casillas base = casillasEnBase(*e.usuario, m, campos[m.modelo], g.secuencia);
        EXPECT_EQ(base, g.memoria) << "the database holds what the pages computed";
        const Casillas presentadas = casillasPresentadas(m, base);
        EXPECT_EQ(casillasEscritas(*e.ficheros, bs[i]), presentadas)
            << "the data file holds what the database holds";
        const DeclaracionLeida& d = lectura.declaraciones[i];
        EXPECT_EQ(casillasLeidas(d), presentadas) << "the module reads back what the database holds";
        EXPECT_EQ(d.strCampo(QStringLiteral("NIF")), kNif);
        EXPECT_EQ(d.strCampo(QStringLiteral("MODELO")), m.modelo);
        EXPECT_EQ(d.strCampo(QStringLiteral("PERIODO")), m.periodo);
        EXPECT_EQ(d.strCampo(QStringLiteral("SECUENCIA")).toInt(), g.secuencia);
        for (const auto& [casilla, valor] : presentadas) {
            filadas[m.modelo].insert(casilla);
            // (boxes 1 to 36 are the common object's, but for model 391, which numbers its own from 1)
            if (casilla >= 37 || m.modelo == k391.modelo) casillasModelo[m.modelo].insert(casilla);
            if (valor.startsWith(QLatin1Char('-'))) negativas[m.modelo].insert(casilla);
        }
        if (booAnual(m)) {
            EXPECT_EQ(seriesEnBase(*e.usuario, m, g.secuencia), g.series)
                << "the database holds the series typed";
            EXPECT_EQ(seriesEscritas(*e.ficheros, bs[i]), g.series)
                << "the data file holds the stored series";
            Series leidas;
            for (const SerieLeida& s : d.series)
                leidas << serieTexto(s.strClase, s.strSerie, s.lngPrimero, s.lngUltimo);
            EXPECT_EQ(leidas, g.series) << "the module reads back the stored series";
        }
        // A complementary return after a refund: the refund now due, what the
        // earlier return was refunded, what this one pays back and its debt,
        // with no amount to pay.
        auto todas = [&](std::initializer_list<int> casillas, int sin) {
            return !presentadas.count(sin) && std::all_of(casillas.begin(), casillas.end(),
                                                          [&](int c) { return presentadas.count(c) > 0; });
        };
        if (m.modelo == k390.modelo && todas({59, 62, 63, 66}, 60)) ++complementariasTrasDevolucion["390"];
        if (m.modelo == k391.modelo && todas({128, 131, 132, 135}, 129))
            ++complementariasTrasDevolucion["391"];
        if (m.objeto == k310.objeto && presentadas.size() < base.size()) ++sinRecargo310;
        if (m.objeto == k391.objeto && presentadas.size() < base.size()) ++sinRecargo391;
        if (m.objeto != kDec300) continue;
        // Box 37: the result, below zero when there is something to compensate.
        if (base.count(37) && base.at(37).startsWith(QLatin1Char('-'))) ++aCompensar;
        if (presentadas.size() < base.size()) ++sinRecargo;
    }
    EXPECT_GE(aCompensar, 3); // negative amounts are among the cases
    EXPECT_GE(sinRecargo, 1); // and a surcharge left from a result to pay
    // Each model files its own object's boxes: the 331 the refund (40), the
    // amount to compensate (41), the variable amounts (42, 43) and the amount
    // to refund (44); the 330 the quarterly result boxes.
    for (int casilla : {39, 40, 41, 42, 43, 44})
        EXPECT_TRUE(casillasModelo["331"].count(casilla)) << casilla;
    for (int casilla : {37, 39, 40})
        EXPECT_TRUE(casillasModelo["330"].count(casilla)) << casilla;
    // The annual returns file their special operations and the total.
    for (int casilla : {103, 105, 111, 117})
        EXPECT_TRUE(casillasModelo["390"].count(casilla)) << casilla;
    // The 310 files every box of its totals and result, and leaves out a
    // surcharge left from a result to pay.
    for (int casilla :
         {68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 84, 85, 86, 87, 88, 89, 90})
        EXPECT_TRUE(casillasModelo["310"].count(casilla)) << casilla;
    EXPECT_GE(sinRecargo310, 1);
    // The 391 files the boxes of its activities, its totals, its general
    // part and its result, and leaves out a surcharge left from a result to pay.
    for (int casilla :
         {1,   2,   6,   9,   10,  11,  12,  13,  14,  15,  16,  28,  44,  60,  65,  72,  76,  80,  81,
          82,  83,  84,  85,  86,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112,
          113, 114, 115, 116, 117, 118, 119, 120, 121, 125, 127, 128, 129, 130, 131, 132, 133, 134, 135})
        EXPECT_TRUE(casillasModelo["391"].count(casilla)) << casilla;
    EXPECT_GE(sinRecargo391, 1);
    EXPECT_GE(complementariasTrasDevolucion["390"], 2);
    EXPECT_GE(complementariasTrasDevolucion["391"], 1);
    // Every model files boxes below zero among its cases, and the sign
    // travels with each of them (the comparisons above); the large company's
    // January return a result to compensate among them.
    for (const char* modelo : {"300", "320", "330", "331", "390", "310", "391"})
        EXPECT_FALSE(negativas[QLatin1String(modelo)].empty()) << modelo;
    EXPECT_TRUE(negativas[QStringLiteral("320")].count(37));
    // Every box of every model is filed by one case at least, but for the
    // fixture's own fields and the common object's boxes that the annual
    // summary leaves empty (it files its own object's).
    for (const auto& [modelo, cs] : campos)
        for (const CampoCasilla& c : cs) {
            if (c.campo.startsWith(QLatin1String("PRUEBA_")) ||
                ((modelo == k390.modelo || modelo == k391.modelo) && c.objeto == kDeclaracion))
                continue;
            EXPECT_TRUE(filadas[modelo].count(c.casilla)) << modelo.toStdString() << " box " << c.casilla
                                                          << " " << c.campo.toStdString() << " never filed";
        }
}

// The module fed the data file prints every return with an empty error
// file: its model, its NIF, its period and every box that holds something,
// with the value as the form shows it.
TEST_F(IdaYVuelta, ElModuloImprimeCadaCasillaDeCadaDeclaracion) {
    guardarYEscribir();
    const auto paginas = impresas();
    ASSERT_EQ(paginas.size(), guardadas.size());
    int seriesImpresas = 0;
    for (const Guardada& g : guardadas) {
        SCOPED_TRACE(g.nombre);
        const QString& texto = paginas.at({g.modelo->modelo, g.secuencia});
        EXPECT_TRUE(texto.contains(QStringLiteral("NIF: ") + kNif));
        const QRegularExpression periodo(QStringLiteral("Ejercicio: 2007\\s+Periodo: %1\\s")
                                             .arg(QRegularExpression::escape(g.modelo->impreso)));
        EXPECT_TRUE(periodo.match(texto).hasMatch());
        const Casillas presentadas = casillasPresentadas(*g.modelo, g.memoria);
        // The model 310 numbers its boxes anew: a box number that both its
        // object and the common object define is its object's (the common
        // boxes are those of model 300, empty on a 310 return).
        std::vector<CampoCasilla> porCasilla;
        std::set<int> vistas;
        for (const bool propio : {true, false})
            for (const CampoCasilla& c : campos[g.modelo->modelo])
                if ((c.objeto == g.modelo->objeto) == propio && vistas.insert(c.casilla).second)
                    porCasilla.push_back(c);
        // The texts of the variable amounts of model 331 are printed under
        // their amounts' numbers (42, 43), by the texts their codes stand for.
        const std::map<QString, QString> textos331 = {
            {QStringLiteral("03"), QString::fromUtf8("Rectificación de deducciones")},
            {QStringLiteral("05"), QStringLiteral("Otras regularizaciones")}};
        for (const CampoCasilla& c : porCasilla) {
            if (!presentadas.count(c.casilla)) continue;
            const QString valor = presentadas.at(c.casilla);
            const bool texto331 = g.modelo == &k331 && (c.casilla == 45 || c.casilla == 46);
            const QString impreso = texto331          ? textos331.at(trimBlanks(valor))
                                    : c.decimales < 0 ? trimBlanks(valor)
                                                      : FuncConversionYColecciones::strCurrencyMEM_PAN(
                                                            Currency::fromPlainText(valor), true,
                                                            static_cast<std::int16_t>(c.decimales), true);
            const QRegularExpression casilla(
                QStringLiteral("\\[%1\\]\\s+%2(\\s|$)")
                    .arg(texto331 ? c.casilla - 3 : c.casilla, 3, 10, QLatin1Char('0'))
                    .arg(QRegularExpression::escape(impreso)));
            EXPECT_TRUE(casilla.match(texto).hasMatch())
                << "box " << c.casilla << " " << impreso.toStdString() << "\n"
                << texto.toStdString();
        }
        // The invoice series of an annual return, issued and received.
        seriesImpresas += static_cast<int>(g.series.size());
        for (const QString& serie : g.series) {
            const QStringList v = serie.split(QLatin1Char('|'));
            const QRegularExpression linea(QStringLiteral("%1\\s+Serie %2: de %3 a %4(\\s|$)")
                                               .arg(v[0] == QLatin1String("E") ? QStringLiteral("Emitidas")
                                                                               : QStringLiteral("Recibidas"),
                                                    QRegularExpression::escape(trimBlanks(v[1])), v[2],
                                                    v[3]));
            EXPECT_TRUE(linea.match(texto).hasMatch()) << serie.toStdString() << "\n" << texto.toStdString();
        }
    }
    EXPECT_GE(seriesImpresas, 20); // every annual return carries three or four series
}

// An annual return's accrued, deductible and result boxes: the data file
// the filing writes for it, decoded with the record formats, holds each
// stored box, and the module fed that file prints each one with its value.
TEST_F(IdaYVuelta, ElResumenAnualLlegaAlFicheroYAlImpreso) {
    const std::pair<const char*, const char*> anual[] = {
        {"RG_BI16", "2000"}, {"RG_CT16", "320"}, {"RG_BI7", "500"}, {"RG_CT7", "35"},   {"TOT_CT", "355"},
        {"ID_INT", "100"},   {"ID_RI", "-5"},    {"ID_TOT", "95"},  {"CTA_DIF", "260"}, {"ING_OVD", "300"},
        {"DEV_OVD", "40"},   {"RES", "0"},       {"A_ING", "0"}};
    const std::pair<const char*, const char*> devolver[] = {{"RES", "-160.01"}, {"A_DEV", "160.01"}};
    auto d = e.declaracion("390", "0");
    const GestorObjetos& o = *varGlobal().objGestorObjetos;
    Casillas esperadas;
    auto poner = [&](const char* campo, const char* valor) {
        const Currency v = Currency::fromPlainText(QLatin1String(valor));
        e.poner(*d, QStringLiteral("DEC_390"), QLatin1String(campo), Value(v));
        const int casilla = o.lngCasillaCampo(QStringLiteral("DEC_390"), QLatin1String(campo)) - 4000;
        if (v.isZero())
            esperadas.erase(casilla);
        else
            esperadas[casilla] = v.toPlainText();
    };
    for (const auto& [campo, valor] : anual)
        poner(campo, valor);
    for (const auto& [campo, valor] : devolver)
        poner(campo, valor);
    p.FijarModeloPresentacion(QStringLiteral("390"));
    ClsPresentacion::LeerLineasProrrata(*d);
    ASSERT_TRUE(p.booCrearFichero(*d, e.fichero(), QStringLiteral("P")));
    const auto bs = bloques(e.contenido());
    ASSERT_EQ(bs.size(), 1u);
    EXPECT_EQ(casillasEscritas(*e.ficheros, bs[0]), esperadas);

    datos_modulo::CarpetaModulo m;
    m.datos(e.contenido());
    QString err;
    ASSERT_EQ(m.ejecutar({m.parametros({{"COPIASADMINISTRACION", "0"}})}, &err), 0) << err.toStdString();
    EXPECT_EQ(datos_modulo::leer(m.ruta("ORV errores.txt")), QByteArray());
    const QString texto = datos_modulo::textoPdf(m.pdf());
    EXPECT_TRUE(texto.contains(QStringLiteral("Modelo 390")));
    for (const auto& [casilla, valor] : esperadas) {
        const QString impreso =
            FuncConversionYColecciones::strCurrencyMEM_PAN(Currency::fromPlainText(valor), true, 2, true);
        const QRegularExpression linea(QStringLiteral("\\[%1\\]\\s+%2(\\s|$)")
                                           .arg(casilla, 3, 10, QLatin1Char('0'))
                                           .arg(QRegularExpression::escape(impreso)));
        EXPECT_TRUE(linea.match(texto).hasMatch()) << "box " << casilla << " " << impreso.toStdString();
    }
}

// The largest return of each model (every box of its form with the largest
// value of its kind, both signs, every invoice series, the nine pro-rata
// lines, the longest signature) goes whole onto its printed form: every
// part that does not fit goes on over a new page, and every value the
// module reads in the data file is in the PDF's text.
TEST_F(IdaYVuelta, ElImpresoMasLargoDeCadaModeloSaleEntero) {
    const Modelo* modelos[] = {&k300, &k320, &k330, &k331, &k390, &k310, &k391};
    const QString texto100 =
        QString(QStringLiteral("PALABRA LARGA ")).repeated(8).left(99) + QLatin1Char('Z');
    for (int l = 1; l <= 9; ++l)
        e.usuario->exec(
            QStringLiteral("INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, CNAE, IMP_TOT, "
                           "IMP_DED, TIPO, PORC, OBS) VALUES (?, '2007', 1, ?, ?, ?, ?, ?, ?, ?)"),
            {Value(kNif), Value(l), Value(QStringLiteral("%1").arg(100000 + l)),
             Value(QStringLiteral("9999999999999.9%1").arg(l)),
             Value(QStringLiteral("999999999999.9%1").arg(l)),
             Value(l % 2 ? QStringLiteral("G") : QStringLiteral("E")),
             Value(QStringLiteral("999.99%1").arg(l)),
             Value(QStringLiteral("OBS%1 ").arg(l) + texto100.left(95))});
    for (const Modelo* m : modelos) {
        auto d = e.declaracion(m->modelo, m->periodo);
        const bool simplificadoOAnual = booAnual(*m) || m->modelo == k310.modelo;
        int n = 0;
        for (const CampoCasilla& c : campos[m->modelo]) {
            if (c.objeto == kDeclaracion && simplificadoOAnual) continue; // filed by its own object
            const QString signo = ++n % 2 ? QStringLiteral("-") : QString();
            Value v;
            if (c.tipo == QLatin1String("IMPORTE"))
                v = Value(Currency::fromPlainText(signo + QStringLiteral("99999999999.99")));
            else if (c.tipo == QLatin1String("REAL") && c.decimales == 2)
                v = Value(Currency::fromPlainText(signo + QStringLiteral("99999999.99")));
            else if (c.decimales == 2 || c.decimales == 3)
                v = Value(Currency::fromPlainText(
                    signo + (c.decimales == 2 ? QStringLiteral("999.99") : QStringLiteral("999.999"))));
            else if (c.tipo == QLatin1String("ENTERO"))
                v = Value(2147483647);
            else if (c.tipo == QLatin1String("MARCA"))
                v = Value(QStringLiteral("X"));
            else if (c.tipo == QLatin1String("EPIGRAFE"))
                v = Value(QStringLiteral("165310"));
            else if (c.campo == QLatin1String("VAR1_TXT") || c.campo == QLatin1String("VAR2_TXT"))
                v = Value(c.campo == QLatin1String("VAR1_TXT") ? QStringLiteral("02")
                                                               : QStringLiteral("05")); // a code of its list
            else
                v = Value(texto100);
            e.poner(*d, c.objeto, c.campo, v);
        }
        if (booAnual(*m))
            for (const char* lado : {"EMI", "REC"})
                for (int fila = 1; fila <= 12; ++fila) {
                    const QString sufijo = QStringLiteral("_%1").arg(fila, 2, 10, QLatin1Char('0'));
                    e.poner(*d, kFacturas, QLatin1String(lado) + QStringLiteral("_SERIE") + sufijo,
                            Value(QStringLiteral("SERIE-%1-%2-ABCDEFGHIJ")
                                      .arg(QLatin1String(lado))
                                      .arg(fila)
                                      .left(20)));
                    e.poner(*d, kFacturas, QLatin1String(lado) + QStringLiteral("_INICIO") + sufijo,
                            Value(1000000000 + fila));
                    e.poner(*d, kFacturas, QLatin1String(lado) + QStringLiteral("_FIN") + sufijo,
                            Value(2147483600 + fila));
                }
        e.poner(*d, kDeclaracion, QStringLiteral("FIRMA_LOC"),
                Value(QStringLiteral("VILLAFRANCA DE LOS CABALLEROS")));
        e.poner(*d, kDeclaracion, QStringLiteral("FIRMA_DIA"), Value(28));
        e.poner(*d, kDeclaracion, QStringLiteral("FIRMA_MES"), Value(QStringLiteral("SEPTIEMBRE")));
        e.poner(*d, kDeclaracion, QStringLiteral("FIRMA_ANO"), Value(2007));
        p.FijarModeloPresentacion(m->modelo);
        ClsPresentacion::LeerLineasProrrata(*d);
        ASSERT_TRUE(p.booCrearFichero(*d, e.fichero(), QStringLiteral("P"))) << m->modelo.toStdString();
    }

    const LecturaDatos leida = leerFicheroDatos(*e.ficheros, e.contenido(), QStringLiteral("C"));
    ASSERT_FALSE(leida.booHayGrave());
    ASSERT_EQ(leida.declaraciones.size(), std::size(modelos));
    datos_modulo::CarpetaModulo mod;
    mod.datos(e.contenido());
    QString err;
    ASSERT_EQ(mod.ejecutar({mod.parametros({{"COPIASADMINISTRACION", "0"}})}, &err), 0) << err.toStdString();
    EXPECT_EQ(datos_modulo::leer(mod.ruta("ORV errores.txt")), QByteArray());

    // The pages of each return, its blanks run together.
    std::map<QString, QString> paginas;
    std::map<QString, int> numeroPaginas;
    static const QRegularExpression cabecera(QStringLiteral("Modelo (\\d+)"));
    for (QString pagina : datos_modulo::textoPdf(mod.pdf()).split(QLatin1Char('\f'))) {
        const auto c = cabecera.match(pagina);
        if (!c.hasMatch()) continue;
        pagina.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        paginas[c.captured(1)] += pagina.normalized(QString::NormalizationForm_KC) + QLatin1Char(' ');
        ++numeroPaginas[c.captured(1)];
    }
    auto contiene = [](const QString& texto, const QString& buscado) {
        QString b = buscado;
        b.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        return texto.contains(b);
    };
    for (const DeclaracionLeida& d : leida.declaraciones) {
        const QString modelo = d.strCampo(QStringLiteral("MODELO"));
        SCOPED_TRACE(modelo.toStdString());
        const QString& texto = paginas[modelo];
        // The annual returns, the longest, go over pages.
        if (modelo == k390.modelo || modelo == k391.modelo) {
            EXPECT_GE(numeroPaginas[modelo], 2);
        }
        for (const CasillaLeida& c : d.casillas) {
            QString esperado;
            if (c.strRegistro == QLatin1String("P00TX")) {
                if (modelo == k331.modelo) continue; // the texts of the variable amounts, below
                esperado = QStringLiteral("[%1] %2")
                               .arg(c.intCasilla, 3, 10, QLatin1Char('0'))
                               .arg(trimBlanks(c.strTexto));
            } else {
                esperado = QStringLiteral("[%1] %2")
                               .arg(c.intCasilla, 3, 10, QLatin1Char('0'))
                               .arg(strValorCasilla(c));
            }
            EXPECT_TRUE(contiene(texto, esperado)) << esperado.toStdString();
        }
        EXPECT_EQ(d.series.size(), modelo == k390.modelo || modelo == k391.modelo ? 24u : 0u);
        for (const SerieLeida& s : d.series)
            EXPECT_TRUE(contiene(texto, QStringLiteral("Serie %1: de %2 a %3")
                                            .arg(trimBlanks(s.strSerie))
                                            .arg(s.lngPrimero)
                                            .arg(s.lngUltimo)))
                << s.strSerie.toStdString();
        EXPECT_EQ(d.prorratas.size(), modelo == k390.modelo ? 9u : 0u);
        for (const ProrrataLeida& pr : d.prorratas)
            for (const QString& valor :
                 {pr.strCnae, strValorCasilla(pr.importeTotal), strValorCasilla(pr.importeDeducible),
                  strValorCasilla(pr.porcentaje), trimBlanks(pr.strObservaciones)})
                EXPECT_TRUE(contiene(texto, valor)) << valor.toStdString();
        EXPECT_TRUE(
            contiene(texto, QStringLiteral("En VILLAFRANCA DE LOS CABALLEROS, a 28 de SEPTIEMBRE de 2007")));
    }
    // The variable amounts of the 331 carry the texts chosen for them.
    EXPECT_TRUE(contiene(
        paginas[k331.modelo],
        QString::fromUtf8("[042] Regularización de deducciones anteriores al inicio de la actividad")));
    EXPECT_TRUE(contiene(paginas[k331.modelo], QStringLiteral("[043] Otras regularizaciones")));
}

namespace {
// A box a page of a model's chain shows with its number (the screen's
// lblCte texts), and the fields of that screen that carry a box of that
// number in the data dictionary, as "OBJETO.CAMPO" (an activity's full
// epigraph, which the page composes of the code it binds, among them).
struct CasillaMostrada {
    QString pantalla;
    int casilla = 0;
    QStringList campos;
};

std::vector<CasillaMostrada> casillasMostradas(Database& ref, const Modelo& m) {
    std::map<QString, int> desplazamientos;
    for (const auto& f : ref.query(QStringLiteral("SELECT OBJETO, DESPLAZAMIENTO FROM MAESTRO_OBJETOS")).rows)
        desplazamientos[f[0].toText()] = f[1].toInt();
    const GestorObjetos& o = *varGlobal().objGestorObjetos;
    std::vector<CasillaMostrada> r;
    for (const PasoCadena& paso : cadenaModelo(m.modelo)) {
        std::multimap<int, QString> ligadas; // box -> the bound field carrying it
        QStringList enPantalla;
        for (const auto& f :
             ref.query(QStringLiteral("SELECT OBJETO, CAMPO FROM PANTALLA_CAMPOS WHERE PANTALLA = ?"),
                       {Value(paso.strPantalla)})
                 .rows) {
            const QString objeto = f[0].toText(), campo = f[1].toText();
            enPantalla << objeto + QLatin1Char('.') + campo;
            const int casilla = o.lngCasillaCampo(objeto, campo);
            if (casilla > 0)
                ligadas.emplace(casilla - desplazamientos[objeto], objeto + QLatin1Char('.') + campo);
        }
        // An activity's epigraph box is carried by its full epigraph, which
        // the page composes of the code it binds (and the extension).
        for (const QString& campo : o.lstNombresCampos(m.objeto)) {
            if (!campo.startsWith(QLatin1String("EPIGRAFE_")) ||
                !enPantalla.contains(m.objeto + QStringLiteral(".EPI_COD_") + campo.mid(9)))
                continue;
            const int casilla = o.lngCasillaCampo(m.objeto, campo);
            if (casilla > 0) ligadas.emplace(casilla - m.offset, m.objeto + QLatin1Char('.') + campo);
        }
        for (const auto& f :
             ref.query(QStringLiteral(
                           "SELECT TXT_CAS FROM PANTALLA_TEXTOS WHERE PANTALLA = ? AND CONTROL = 'lblCte'"),
                       {Value(paso.strPantalla)})
                 .rows) {
            bool numero = false;
            const int casilla = trimBlanks(f[0].toText()).toInt(&numero);
            if (!numero) continue;
            CasillaMostrada c{paso.strPantalla, casilla, {}};
            for (auto [i, fin] = ligadas.equal_range(casilla); i != fin; ++i)
                c.campos << i->second;
            r.push_back(c);
        }
    }
    return r;
}
} // namespace

// Every box that a page of any model shows with its number is bound on that
// page to a field that carries that box number in the data dictionary, and
// the round trip files it and prints it for some return of the model. The
// one box shown without a field of its page is the no-activity mark, a
// framed label no page fills, whose field (SIN_ACTIVIDAD) the filing carries.
TEST_F(IdaYVuelta, CadaCasillaNumeradaDeCadaPaginaSeGuardaPresentaEImprime) {
    guardarYEscribir();
    const auto bs = bloques(e.contenido());
    ASSERT_EQ(bs.size(), guardadas.size());
    const auto paginas = impresas();
    std::map<QString, std::set<int>> filadas, impresasPorModelo;
    static const QRegularExpression numero(QStringLiteral("\\[(\\d{3})\\]"));
    for (size_t i = 0; i < guardadas.size(); ++i) {
        const Guardada& g = guardadas[i];
        for (const auto& [casilla, valor] : casillasEscritas(*e.ficheros, bs[i]))
            filadas[g.modelo->modelo].insert(casilla);
        auto n = numero.globalMatch(paginas.at({g.modelo->modelo, g.secuencia}));
        while (n.hasNext())
            impresasPorModelo[g.modelo->modelo].insert(n.next().captured(1).toInt());
    }
    const GestorObjetos& o = *varGlobal().objGestorObjetos;
    int comprobadas = 0;
    for (const Modelo* m : {&k300, &k320, &k330, &k331, &k390, &k310, &k391}) {
        const int sinActividad =
            o.booExisteCampo(m->objeto, QStringLiteral("SIN_ACTIVIDAD"))
                ? o.lngCasillaCampo(m->objeto, QStringLiteral("SIN_ACTIVIDAD")) - m->offset
                : 0;
        for (const CasillaMostrada& c : casillasMostradas(*varGlobal().objBDLectura->dbBaseDatos(), *m)) {
            SCOPED_TRACE(m->modelo.toStdString() + " " + c.pantalla.toStdString() + " box " +
                         std::to_string(c.casilla));
            ++comprobadas;
            if (c.casilla == sinActividad && c.campos.isEmpty()) continue;
            EXPECT_FALSE(c.campos.isEmpty()) << "shown without a field carrying its number";
            // Boxes of the return's own objects (the common object's and the
            // model's) are its filing's; the page shared by models 330 and 331
            // shows the 331's own boxes on a 330 too.
            const bool propia = std::any_of(c.campos.begin(), c.campos.end(), [&](const QString& campo) {
                return campo.startsWith(m->objeto + QLatin1Char('.')) ||
                       (campo.startsWith(kDeclaracion + QLatin1Char('.')) && !booAnual(*m));
            });
            if (!propia) continue;
            EXPECT_TRUE(filadas[m->modelo].count(c.casilla)) << "never filed";
            EXPECT_TRUE(impresasPorModelo[m->modelo].count(c.casilla)) << "never printed";
        }
    }
    EXPECT_GT(comprobadas, 400);
}

// A complementary annual return after a refund, of both models, with a
// surcharge and interest typed while its result was to pay: stored, it is
// listed and filed as a return to pay of its total debt, paid by direct
// debit with the declarant's bank entity and at a collaborating entity
// without one; its data file carries the account and what it pays back,
// never the surcharge or the interest left in their locked boxes.
TEST_F(IdaYVuelta, ComplementariaTrasDevolucionSeListaYPresentaAIngresar) {
    e.usuario->exec(QStringLiteral("UPDATE PERSONAS SET CODENT = '2095', CODSUC = '0001', DIGCON = '11', "
                                   "NUMCTA = '1234567890' WHERE NIF = ?"),
                    {Value(kNif)});
    // 390: 10.000,00 at 16 % = 1.600,00 less 4.000,00 deductible: 2.400,00
    // to refund; the earlier return was refunded 3.000,00, so this one pays
    // back 600,00 (box 63), its total debt (box 66).
    LiquidacionAnual anual = porNombre(kLiquidacionesAnuales, "complementariaTrasDevolucion");
    anual.recargo = 5000;
    anual.intereses = 2500;
    // 391: -218,50 to refund; the earlier return was refunded 300,00: 81,50
    // paid back (box 132), the total debt (box 135).
    Liquidacion391 simplificado = porNombre(kLiquidaciones391, "complementariaTrasDevolucion");
    simplificado.recargo = 4000;
    simplificado.intereses = 1500;
    struct Caso {
        Guardada g;
        Cent devolver, devueltoAntes, paga;
        int casDevolver, casDevueltoAntes, casPaga, casTotal;
    };
    const Caso casos[] = {{guardar390(anual, 1), 240000, 300000, 60000, 59, 62, 63, 66},
                          {guardar391(simplificado, 2), 21850, 30000, 8150, 128, 131, 132, 135}};
    auto plano = [](const Value& v) { return Currency::fromPlainText(v.toText()); };
    auto centimos = [](Cent c) { return importe(c).toCurrency(); };
    for (const Caso& c : casos) {
        const Modelo& m = *c.g.modelo;
        SCOPED_TRACE(m.modelo.toStdString());
        const auto fila = [&](const char* vista, const char* columnas) {
            return filaVista(vista, columnas, c.g);
        };
        // The returns list: to pay, of the total debt.
        const auto lista = fila("LISTA_DECLARACIONES", "TIPO_RDO, DES_CAS, DES_EUS, INGRESAR, TOT_DEUDA");
        EXPECT_EQ(lista[0].toText(), QStringLiteral("I"));
        EXPECT_EQ(lista[1].toText(), QStringLiteral("A INGRESAR"));
        EXPECT_EQ(lista[2].toText(), QStringLiteral("ORDAINTZEKO"));
        EXPECT_EQ(plano(lista[3]), centimos(c.paga));
        EXPECT_EQ(plano(lista[4]), centimos(c.paga));
        // The filing list: to pay by direct debit with the bank entity, at a
        // collaborating entity without one; no interest keeps it off the Internet.
        const auto lst = fila("LST03", "TIPO_RDO, FORMA_PAGO_CAS, FORMA_PAGO_EUS, INT_DEM");
        EXPECT_EQ(lst[0].toText(), QStringLiteral("I"));
        EXPECT_EQ(lst[1].toText(), QString::fromUtf8("DOMICILIACIÓN"));
        EXPECT_EQ(lst[2].toText(), QStringLiteral("HELBIDERATZEA"));
        EXPECT_TRUE(plano(lst[3]).isZero());
        e.usuario->exec(QStringLiteral("UPDATE PERSONAS SET CODENT = '0000' WHERE NIF = ?"), {Value(kNif)});
        EXPECT_EQ(fila("LST03", "FORMA_PAGO_CAS")[0].toText(),
                  QStringLiteral("INGRESO EN ENTIDAD COLABORADORA"));
        e.usuario->exec(QStringLiteral("UPDATE PERSONAS SET CODENT = '2095' WHERE NIF = ?"), {Value(kNif)});

        // Loaded for filing, the tax component tells it to pay, without
        // surcharge or interest.
        p.FijarModeloPresentacion(m.modelo);
        const DataSetPtr cargada = cargar(c.g);
        ASSERT_TRUE(cargada);
        QString tipo;
        EXPECT_TRUE(e.iva->GestorIVAMotor::booResultadoAIngresar(m.modelo, *cargada, tipo));
        e.iva->booIngresar = true;
        EXPECT_FALSE(e.iva->booRecargosCuentan(m.modelo, *cargada));
        Currency intDem, varVal;
        bool ok = false;
        e.iva->GestorIVAMotor::CalcularIntDemVarVal(*cargada, intDem, varVal, ok);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(intDem.isZero());

        // The data file: the bank account, the refund now due, what was
        // refunded before, what is paid back and the total debt; no amount
        // to pay of the result's box, no surcharge, no interest.
        const Casillas escritas = presentarSola(*cargada, true);
        auto casilla = [&](int n) {
            return escritas.count(n) ? Currency::fromPlainText(escritas.at(n)) : Currency();
        };
        EXPECT_EQ(casilla(c.casDevolver), centimos(c.devolver));
        EXPECT_EQ(casilla(c.casDevueltoAntes), centimos(c.devueltoAntes));
        EXPECT_EQ(casilla(c.casPaga), centimos(c.paga));
        EXPECT_EQ(casilla(c.casTotal), centimos(c.paga));
        for (int sin : {m.ingresar, m.recargo, m.intereses})
            EXPECT_FALSE(escritas.count(sin)) << "box " << sin;
        // The module prints what the file holds.
        const QString impreso = impresaSola();
        for (int n : {c.casPaga, c.casTotal})
            EXPECT_TRUE(impresaCon(impreso, n, centimos(c.paga))) << "box " << n;
        for (int n : {m.recargo, m.intereses})
            EXPECT_TRUE(sinImprimir(impreso, n)) << n;
    }
}

// A correction index typed for a seasonal activity is one its accrued
// quota does not take: the stored return holds none (as an unused box is
// stored), and neither the data file nor the printed form carries box 09.
// Without the season the same index is stored, filed and printed, and
// corrects the quota. Column 1 of 167210, units 1, 1, 10, 2, 4 (1500 +
// 2800 + 900 + 420 + 1000 = 6620): with the season of 60 days, 6620;
// 66,20; 6553,80; x 1,50 = 9830,70; without it, x 0,80 = 5296; 52,96; 5243,04.
TEST_F(IdaYVuelta, UnIndiceQueLaTemporadaDejaFueraNoSeGuardaNiSePresentaNiSeImprime) {
    const Liquidacion391 conTemporada = porNombre(kLiquidaciones391, "temporadaConIndice");
    Liquidacion391 sinTemporada = conTemporada;
    sinTemporada.columna1.temporada = "";
    struct Caso {
        Guardada g;
        const char* indice; // box 09 ("" none)
        Cent devengada, derivada;
    };
    const Caso casos[] = {{guardar391(conTemporada, 1), "", 662000, 983070},
                          {guardar391(sinTemporada, 2), "0.8", 529600, 524304}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.g.nombre + (*c.indice ? " without season" : " with season"));
        // The stored row: the index column as that of the unused column 5.
        const QueryResult fila = e.usuario->query(
            QStringLiteral("SELECT IND_CORR_1, IND_CORR_5 FROM DEC_391 WHERE DEC_NIF = ? AND SECUENCIA = ?"),
            {Value(kNif), Value(c.g.secuencia)});
        ASSERT_EQ(fila.rowCount(), 1);
        if (*c.indice)
            EXPECT_EQ(fila.rows[0][0].toText(), QLatin1String(c.indice));
        else
            EXPECT_EQ(fila.rows[0][0].toText(), fila.rows[0][1].toText());
        const Casillas base = casillasEnBase(*e.usuario, k391, campos[k391.modelo], c.g.secuencia);
        EXPECT_EQ(base, c.g.memoria);
        EXPECT_EQ(base.count(9), *c.indice ? 1u : 0u);

        // The data file and the printed form carry what is stored.
        p.FijarModeloPresentacion(k391.modelo);
        const DataSetPtr cargada = cargar(c.g);
        ASSERT_TRUE(cargada);
        e.iva->booIngresar = base.count(k391.ingresar) > 0;
        const Casillas escritas = presentarSola(*cargada, false);
        EXPECT_EQ(escritas, casillasPresentadas(k391, base));
        if (*c.indice)
            EXPECT_EQ(escritas.count(9) ? escritas.at(9) : QString(), QLatin1String(c.indice));
        else
            EXPECT_FALSE(escritas.count(9));
        EXPECT_EQ(escritas.count(10) ? escritas.at(10) : QString(),
                  importe(c.devengada).toCurrency().toPlainText());
        EXPECT_EQ(escritas.count(16) ? escritas.at(16) : QString(),
                  importe(c.derivada).toCurrency().toPlainText());
        const QString impreso = impresaSola();
        if (*c.indice)
            EXPECT_TRUE(impresaCon(impreso, 9, Currency::fromPlainText(QLatin1String(c.indice))))
                << impreso.toStdString();
        else
            EXPECT_TRUE(sinImprimir(impreso, 9)) << impreso.toStdString();
        EXPECT_TRUE(impresaCon(impreso, 10, importe(c.devengada).toCurrency()));
        EXPECT_TRUE(impresaCon(impreso, 16, importe(c.derivada).toCurrency()));
    }
}

// Every kind of annual return of both models, as the returns list, the
// filing list and the stored summary that the editor reads (CABECERA) show
// it: a row to pay names no amount to refund and a row to refund none to
// pay; a complementary return's amount to pay is what it pays itself, its
// total debt beside it. A complementary return after a refund pays back
// what the earlier return was refunded in excess, or, refunded just what is
// due now, leaves a zero result; asking for more, the filing's check
// refuses it.
TEST_F(IdaYVuelta, CadaClaseDeDeclaracionAnualSeListaConUnSoloResultado) {
    // Worked by hand (amounts in cents):
    // 390 unaAdministracionAIngresar: 10.000,00 x 16 % = 1.600,00 - 600,00
    //   deductible = 1.000,00, less 750,00 paid in the year = 250,00 to pay.
    // 390 unaAdministracionADevolver / ACompensar: 50.000,00 x 7 % = 3.500,00
    //   - 5.000,00 = -1.500,00, less 200,00 paid = -1.700,00, refunded or
    //   compensated as chosen.
    // 390 complementariaAIngresar: 1.600,00 - 1.000,00 paid = 600,00 to pay
    //   (box 60); 300,00 paid with the earlier return: 300,00 now (63, 66).
    // 390 complementariaTrasDevolucion: 1.600,00 - 4.000,00 = -2.400,00 to
    //   refund (59); 3.000,00 refunded before (62): 600,00 paid back (63, 66).
    // 390 complementariaSinResultado: the same refunded 2.400,00 before:
    //   0 - 2.400,00 + 2.400,00 = 0 (63, 66), a zero result.
    // 390 refused: refunded 2.399,99 before: 63 = 66 = -0,01, it would ask
    //   0,01 more refund; listed by its stored type, its refund.
    // 391 modulos2007: 16.681,50 - 15.000,00 paid = 1.681,50 to pay.
    // 391 aDevolver: 16.681,50 - 17.000,00 + 100,00 refunded = -218,50.
    // 391 compensaMasQueElTotal: 16.681,50 - 20.000,00 = -3.318,50.
    // 391 complementaria: 1.681,50 to pay (129), 1.000,00 paid before:
    //   681,50 now (132) + 68,15 surcharge + 12,34 interest = 761,99 (135).
    // 391 complementariaTrasDevolucion: -218,50 (128), 300,00 refunded
    //   before: 81,50 paid back (132, 135).
    // 391 complementariaSinResultado: 218,50 refunded before: 0, a zero result.
    // 391 refused: 218,49 refunded before: 132 = 135 = -0,01.
    struct Caso {
        const char* nombre;
        bool es390;
        Cent devueltoAntes; // -1: as the worked return has it
        bool valida;
        const char *tipo, *desCas, *desEus;
        Cent ingresar, devolver, compensar, deuda;
        const char* formaPago;
    };
    const char* kEntidad = "INGRESO EN ENTIDAD COLABORADORA";
    const Caso casos[] = {
        {"unaAdministracionAIngresar", true, -1, true, "I", "A INGRESAR", "ORDAINTZEKO", 25000, 0, 0, 25000,
         kEntidad},
        {"unaAdministracionADevolver", true, -1, true, "D", "A DEVOLVER", "ITZULTZEKO", 0, 170000, 0, 0,
         "TRANSFERENCIA"},
        {"unaAdministracionACompensar", true, -1, true, "C", "A COMPENSAR", "KONPENTSATZEKO", 0, 0, 170000, 0,
         ""},
        {"complementariaAIngresar", true, -1, true, "I", "A INGRESAR", "ORDAINTZEKO", 30000, 0, 0, 30000,
         kEntidad},
        {"complementariaTrasDevolucion", true, -1, true, "I", "A INGRESAR", "ORDAINTZEKO", 60000, 0, 0, 60000,
         kEntidad},
        {"complementariaSinResultado", true, -1, true, "Z", "RESULTADO CERO", "EMAITZA ZERO", 0, 0, 0, 0, ""},
        {"complementariaSinResultado", true, 239999, false, "D", "A DEVOLVER", "ITZULTZEKO", 0, 240000, 0, -1,
         "TRANSFERENCIA"},
        {"modulos2007", false, -1, true, "I", "A INGRESAR", "ORDAINTZEKO", 168150, 0, 0, 168150, kEntidad},
        {"aDevolver", false, -1, true, "D", "A DEVOLVER", "ITZULTZEKO", 0, 21850, 0, 0, "TRANSFERENCIA"},
        {"compensaMasQueElTotal", false, -1, true, "C", "A COMPENSAR", "KONPENTSATZEKO", 0, 0, 331850, 0, ""},
        {"complementaria", false, -1, true, "I", "A INGRESAR", "ORDAINTZEKO", 68150, 0, 0, 76199, kEntidad},
        {"complementariaTrasDevolucion", false, -1, true, "I", "A INGRESAR", "ORDAINTZEKO", 8150, 0, 0, 8150,
         kEntidad},
        {"complementariaSinResultado", false, -1, true, "Z", "RESULTADO CERO", "EMAITZA ZERO", 0, 0, 0, 0,
         ""},
        {"complementariaSinResultado", false, 21849, false, "D", "A DEVOLVER", "ITZULTZEKO", 0, 21850, 0, -1,
         "TRANSFERENCIA"},
    };
    auto plano = [](const Value& v) { return Currency::fromPlainText(v.toText()); };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + (c.es390 ? " 390 " : " 391 ") + std::to_string(c.devueltoAntes));
        Guardada g;
        if (c.es390) {
            LiquidacionAnual l = porNombre(kLiquidacionesAnuales, c.nombre);
            if (c.devueltoAntes >= 0) l.devueltoAntes = c.devueltoAntes;
            g = guardar390(l, ++n);
        } else {
            Liquidacion391 l = porNombre(kLiquidaciones391, c.nombre);
            if (c.devueltoAntes >= 0) l.devueltoAntes = c.devueltoAntes;
            g = guardar391(l, ++n);
        }
        g.valida = c.valida;
        const QueryResult lista = e.usuario->query(
            QStringLiteral("SELECT L.TIPO_RDO, L.DES_CAS, L.DES_EUS, L.INGRESAR, L.DEVOLVER, L.COMPENSAR, "
                           "L.TOT_DEUDA, F.TIPO_RDO, F.RDO_CAS, F.RDO_EUS, F.FORMA_PAGO_CAS, F.INGRESAR, "
                           "F.DEVOLVER FROM LISTA_DECLARACIONES L JOIN LST03 F ON F.NIF = L.NIF AND "
                           "F.MODELO = L.MODELO AND F.EJERCICIO = L.EJERCICIO AND F.PERIODO = L.PERIODO AND "
                           "F.SECUENCIA = L.SECUENCIA WHERE L.NIF = ? AND L.MODELO = ? AND L.SECUENCIA = ?"),
            {Value(kNif), Value(g.modelo->modelo), Value(g.secuencia)});
        ASSERT_EQ(lista.rowCount(), 1);
        const auto& f = lista.rows[0];
        EXPECT_EQ(f[0].toText(), QLatin1String(c.tipo));
        EXPECT_EQ(f[1].toText(), QLatin1String(c.desCas));
        EXPECT_EQ(f[2].toText(), QLatin1String(c.desEus));
        EXPECT_EQ(plano(f[3]), importe(c.ingresar).toCurrency());
        EXPECT_EQ(plano(f[4]), importe(c.devolver).toCurrency());
        EXPECT_EQ(plano(f[5]), importe(c.compensar).toCurrency());
        EXPECT_EQ(plano(f[6]), importe(c.deuda).toCurrency());
        // The filing list: the same result, its texts and its payment form.
        EXPECT_EQ(f[7].toText(), QLatin1String(c.tipo));
        EXPECT_EQ(f[8].toText(), QLatin1String(c.desCas));
        EXPECT_EQ(f[9].toText(), QLatin1String(c.desEus));
        EXPECT_EQ(f[10].toText(), QLatin1String(c.formaPago));
        EXPECT_EQ(plano(f[11]), importe(c.ingresar).toCurrency());
        EXPECT_EQ(plano(f[12]), importe(c.devolver).toCurrency());
        // Loaded for filing (the filing's check refuses a complementary return
        // that asks for more), the return's summary is the list's row: what
        // the editor shows.
        p.FijarModeloPresentacion(g.modelo->modelo);
        const DataSetPtr cargada = cargar(g);
        ASSERT_TRUE(cargada);
        const GestorObjetos& o = *varGlobal().objGestorObjetos;
        const DataObject& cabecera = *cargada->object(QStringLiteral("CABECERA"));
        const QString kCab = QStringLiteral("CABECERA");
        EXPECT_EQ(o.vntValor(kCab, QStringLiteral("TIPO_RDO"), cabecera).toText(), QLatin1String(c.tipo));
        EXPECT_EQ(o.vntValor(kCab, QStringLiteral("INGRESAR"), cabecera).toCurrency(),
                  importe(c.ingresar).toCurrency());
        EXPECT_EQ(o.vntValor(kCab, QStringLiteral("DEVOLVER"), cabecera).toCurrency(),
                  importe(c.devolver).toCurrency());
        QString tipo;
        EXPECT_EQ(e.iva->GestorIVAMotor::booResultadoAIngresar(g.modelo->modelo, *cargada, tipo),
                  QLatin1String(c.tipo) == QLatin1String("I"));
    }
}

// A complementary return after a refund, of both models, whose earlier
// return was refunded just what is due now, with a bank entity and a
// surcharge and interest left from a time its result was to pay: a zero
// result in the returns list, the filing list and the stored summary, in
// both languages; no payment form, no bank account and no bank-data step;
// filed (the filing's check refuses nothing) with the boxes its form holds:
// the refund now due and what was refunded, nothing paid back and no debt.
TEST_F(IdaYVuelta, ComplementariaQueNoDejaNadaEsResultadoCeroEnTodasPartes) {
    e.usuario->exec(QStringLiteral("UPDATE PERSONAS SET CODENT = '2095', CODSUC = '0001', DIGCON = '11', "
                                   "NUMCTA = '1234567890' WHERE NIF = ?"),
                    {Value(kNif)});
    // 390: 10.000,00 at 16 % = 1.600,00 less 4.000,00 deductible: 2.400,00
    // to refund (box 59); the earlier return was refunded 2.400,00 (62):
    // 0 - 2.400,00 - 0 + 2.400,00 = 0 (63), and no debt (66).
    LiquidacionAnual anual = porNombre(kLiquidacionesAnuales, "complementariaSinResultado");
    anual.recargo = 5000;
    anual.intereses = 2500;
    // 391: -218,50 to refund (128); refunded 218,50 before (131): 0 (132, 135).
    Liquidacion391 simplificado = porNombre(kLiquidaciones391, "complementariaSinResultado");
    simplificado.recargo = 4000;
    simplificado.intereses = 1500;
    struct Caso {
        Guardada g;
        Cent devolver;
        int casDevolver, casDevueltoAntes, casPaga, casTotal;
    };
    const Caso casos[] = {{guardar390(anual, 1), 240000, 59, 62, 63, 66},
                          {guardar391(simplificado, 2), 21850, 128, 131, 132, 135}};
    auto plano = [](const Value& v) { return Currency::fromPlainText(v.toText()); };
    for (const Caso& c : casos) {
        const Modelo& m = *c.g.modelo;
        SCOPED_TRACE(m.modelo.toStdString());
        const auto fila = [&](const char* vista, const char* columnas) {
            return filaVista(vista, columnas, c.g);
        };
        const auto lista = fila("LISTA_DECLARACIONES",
                                "TIPO_RDO, DES_CAS, DES_EUS, INGRESAR, DEVOLVER, COMPENSAR, TOT_DEUDA");
        EXPECT_EQ(lista[0].toText(), QStringLiteral("Z"));
        EXPECT_EQ(lista[1].toText(), QStringLiteral("RESULTADO CERO"));
        EXPECT_EQ(lista[2].toText(), QStringLiteral("EMAITZA ZERO"));
        for (size_t i = 3; i < 7; ++i)
            EXPECT_TRUE(plano(lista[i]).isZero()) << i;
        const auto lst = fila("LST03", "TIPO_RDO, RDO_CAS, RDO_EUS, FORMA_PAGO_CAS, FORMA_PAGO_EUS, INT_DEM");
        EXPECT_EQ(lst[0].toText(), QStringLiteral("Z"));
        EXPECT_EQ(lst[1].toText(), QStringLiteral("RESULTADO CERO"));
        EXPECT_EQ(lst[2].toText(), QStringLiteral("EMAITZA ZERO"));
        EXPECT_EQ(lst[3].toText(), QString());
        EXPECT_EQ(lst[4].toText(), QString());
        EXPECT_TRUE(plano(lst[5]).isZero());

        // Loaded for filing: not to pay, so no bank-data step, no account,
        // no surcharge or interest.
        p.FijarModeloPresentacion(m.modelo);
        const DataSetPtr cargada = cargar(c.g);
        ASSERT_TRUE(cargada);
        QString tipo;
        EXPECT_FALSE(e.iva->GestorIVAMotor::booResultadoAIngresar(m.modelo, *cargada, tipo));
        bool cuenta = true;
        EXPECT_FALSE(e.iva->GestorIVAMotor::booIncluirCuenta(*cargada, QStringLiteral("I"), cuenta));
        EXPECT_FALSE(cuenta);
        e.iva->booIngresar = false;
        EXPECT_FALSE(e.iva->booRecargosCuentan(m.modelo, *cargada));

        const Casillas escritas = presentarSola(*cargada, false);
        auto casilla = [&](int n) {
            return escritas.count(n) ? Currency::fromPlainText(escritas.at(n)) : Currency();
        };
        EXPECT_EQ(casilla(c.casDevolver), importe(c.devolver).toCurrency());
        EXPECT_EQ(casilla(c.casDevueltoAntes), importe(c.devolver).toCurrency());
        for (int sin : {c.casPaga, c.casTotal, m.ingresar, m.recargo, m.intereses})
            EXPECT_FALSE(escritas.count(sin)) << "box " << sin;
        const QString impreso = impresaSola();
        for (int n : {c.casDevolver, c.casDevueltoAntes})
            EXPECT_TRUE(impresaCon(impreso, n, importe(c.devolver).toCurrency())) << "box " << n;
        for (int n : {c.casPaga, c.casTotal, m.recargo, m.intereses})
            EXPECT_TRUE(sinImprimir(impreso, n)) << n;
    }
}
