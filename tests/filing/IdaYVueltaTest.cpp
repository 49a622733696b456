// The round trip of the worked model-300 returns into the print module's
// data file: each one stored into the user database as the editor stores
// it, loaded back as a listed return is loaded for filing and written into
// one data file. Every box the database holds must be in the file with its
// value and sign, in the module's reading of the file, and on the module's
// printed form: a box computed right and written as zeros (or with its sign
// lost) is the fault these tests catch.
#include "EntornoPresentacion.h"

#include "../iva/LiquidacionesTrabajadas.h"
#include "CarpetaModulo.h"
#include "LectorDatos.h"
#include "ModuloImpresion.h"

#include "core/Text.h"
#include "declarants/clsDeclarante.h"
#include "declarations/clsDeclaracion.h"
#include "filing/ClsPresentacion.h"
#include "library/FuncConversionYColecciones.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

using namespace liquidaciones;

namespace {

const QString kNif = QStringLiteral("12345678Z");
const QString kDeclaracion = QStringLiteral("DECLARACION");
const QString kModelo = QStringLiteral("DEC_300");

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

std::vector<CampoCasilla> camposConCasilla() {
    const GestorObjetos& o = *varGlobal().objGestorObjetos;
    std::vector<CampoCasilla> r;
    for (const auto& [objeto, tabla, offset] :
         {std::tuple{kDeclaracion, QStringLiteral("DECLARACIONES"), 0}, {kModelo, kModelo, 1000}}) {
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
Casillas casillasEnBase(Database& bd, const std::vector<CampoCasilla>& campos, int secuencia) {
    Casillas r;
    std::map<QString, QueryResult> filas;
    for (const QString& tabla : {QStringLiteral("DECLARACIONES"), kModelo}) {
        filas[tabla] = bd.query(QStringLiteral("SELECT * FROM %1 WHERE DEC_NIF = ? AND MODELO = '300' AND "
                                               "EJERCICIO = '2007' AND PERIODO = '1' AND SECUENCIA = ?")
                                    .arg(tabla),
                                {Value(kNif), Value(secuencia)});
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

struct Guardada {
    const Liquidacion* liquidacion;
    int secuencia = 0;
    Casillas memoria;
};

struct IdaYVuelta : ::testing::Test {
    EntornoPresentacion e;
    ClsPresentacion p;
    std::vector<CampoCasilla> campos = camposConCasilla();
    std::vector<Guardada> guardadas;

    void SetUp() override {
        e.usuario->exec(
            QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, SIT_TRIB_RES, SIT_TRIB_CAS, "
                           "SIT_TRIB_EUS) VALUES (?, ?, 'S', 'RÉGIMEN GENERAL', 'ARAUBIDE OROKORRA')"),
            {Value(kNif), Value(QString::fromUtf8("IBÁÑEZ MUÑOZ, JOSÉ"))});
    }

    // A worked return stored as the editor stores it: the new return
    // created from the returns list, then the amounts of its pages stored
    // over it (recalculated on the way). Besides amounts, the return carries
    // boxes of the other kinds, with both signs.
    Guardada guardar(const Liquidacion& l, int n) {
        clsDeclaracion d;
        d.strModelo = QStringLiteral("300");
        d.lngEjercicio = 2007;
        d.strPeriodo = QStringLiteral("1");
        d.strNif = kNif;
        clsDeclarante registro;
        auto declarante = std::make_shared<DataObject>(QStringLiteral("DECLARANTE"));
        EXPECT_TRUE(registro.booNuevo(*declarante));
        EXPECT_TRUE(registro.booBAS_MEM(declarante, kNif));
        auto datos = DataSet::create();
        datos->addObject(declarante, QStringLiteral("DECLARANTE"));
        EXPECT_TRUE(d.booNUEVA(datos));
        auto poner = [&](const QString& objeto, const QString& campo, const Value& v) {
            e.poner(*datos, objeto, campo, v);
        };
        poner(kDeclaracion, "MODELO", Value("300"));
        poner(kDeclaracion, "EJERCICIO", Value(2007));
        poner(kDeclaracion, "PERIODO", Value("1"));
        poner(kDeclaracion, "ST_RES", Value("S"));
        EXPECT_TRUE(d.booALTA_SECUENCIA(datos, QStringLiteral("C")));

        escribirLiquidacion(l, [&](const char* objeto, const char* campo, const Value& v) {
            poner(QLatin1String(objeto), QLatin1String(campo), v);
        });
        const QString signo = n % 2 ? QStringLiteral("-") : QString();
        poner(kModelo, "PRUEBA_TEXTO", Value(n % 5 ? QStringLiteral("  Nota %1").arg(n) : QString()));
        poner(kModelo, "PRUEBA_ENTERO", Value(n % 2 ? -7 * n : 7 * n));
        poner(kModelo, "PRUEBA_REAL3",
              Value(Currency::fromPlainText(signo + QStringLiteral("%1.125").arg(n % 3))));
        poner(kModelo, "PRUEBA_PORC3", Value(Currency::fromPlainText(signo + QStringLiteral("%1.5").arg(n))));
        EXPECT_TRUE(d.booMEM_BAS(datos, false, QStringLiteral("C")));
        return {&l, d.lngSecuencia, casillasEnMemoria(*datos, campos)};
    }

    // The stored return loaded back as the filing loads a listed return
    // (the filing object's own loader, through the record classes of the
    // declarant and the return): the data set it hands to the model's
    // validation.
    DataSetPtr cargar(int secuencia) {
        auto fila = std::make_shared<Collection>();
        for (const auto& [k, v] : {std::pair{"NIF", kNif},
                                   {"EJERCICIO", QStringLiteral("2007")},
                                   {"MODELO", QStringLiteral("300")},
                                   {"PERIODO", QStringLiteral("1")},
                                   {"SECUENCIA", QString::number(secuencia)},
                                   {"DES_CAS", QStringLiteral("Primer trimestre")},
                                   {"DES_EUS", QStringLiteral("Lehen hiruhilekoa")},
                                   {"INT_DEM", QStringLiteral("0,00")},
                                   {"VAR_VAL", QStringLiteral("0,00")}})
            fila->add(Value(v), QLatin1String(k));
        Collection filas;
        filas.add(Value(fila));
        Collection errores;
        e.iva->validada300.reset();
        EXPECT_TRUE(p.booValidarSeleccion(filas, QStringLiteral("P"), errores));
        return e.iva->validada300;
    }

    // Every worked return stored, loaded back and written into the data
    // file, in the order of the table.
    void guardarYEscribir() {
        int n = 0;
        for (const Liquidacion& l : kLiquidaciones)
            guardadas.push_back(guardar(l, ++n));
        p.FijarModeloPresentacion(QStringLiteral("300"));
        for (const Guardada& g : guardadas) {
            const DataSetPtr cargada = cargar(g.secuencia);
            ASSERT_TRUE(cargada) << g.liquidacion->nombre;
            ASSERT_TRUE(p.booCrearFichero(*cargada, e.fichero(), QStringLiteral("P")))
                << g.liquidacion->nombre;
        }
    }
};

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

    int aCompensar = 0;
    for (size_t i = 0; i < guardadas.size(); ++i) {
        const Guardada& g = guardadas[i];
        SCOPED_TRACE(g.liquidacion->nombre);
        const Casillas base = casillasEnBase(*e.usuario, campos, g.secuencia);
        EXPECT_EQ(base, g.memoria) << "the database holds what the pages computed";
        EXPECT_EQ(casillasEscritas(*e.ficheros, bs[i]), base)
            << "the data file holds what the database holds";
        const DeclaracionLeida& d = lectura.declaraciones[i];
        EXPECT_EQ(casillasLeidas(d), base) << "the module reads back what the database holds";
        EXPECT_EQ(d.strCampo(QStringLiteral("NIF")), kNif);
        EXPECT_EQ(d.strCampo(QStringLiteral("SECUENCIA")).toInt(), g.secuencia);
        // Box 37: the result, below zero when there is something to compensate.
        if (base.count(37) && base.at(37).startsWith(QLatin1Char('-'))) ++aCompensar;
    }
    EXPECT_GE(aCompensar, 3); // negative amounts are among the cases
}

// The module fed the data file prints every return with an empty error
// file: its NIF, its period and every box that holds something, with the
// value as the form shows it.
TEST_F(IdaYVuelta, ElModuloImprimeCadaCasillaDeCadaDeclaracion) {
    guardarYEscribir();
    datos_modulo::CarpetaModulo m;
    m.datos(e.contenido());
    QString err;
    ASSERT_EQ(m.ejecutar({m.parametros({{"COPIASADMINISTRACION", "0"}})}, &err), 0) << err.toStdString();
    EXPECT_EQ(datos_modulo::leer(m.ruta("ORV errores.txt")), QByteArray());

    // The pages of each return (one copy; a long return goes on over the
    // next page, which repeats the header with its sequence number).
    std::map<int, QString> paginas;
    static const QRegularExpression secuencia(QStringLiteral("Secuencia: (\\d+)"));
    for (const QString& pagina : datos_modulo::textoPdf(m.ruta(kFicheroPdf)).split(QLatin1Char('\f'))) {
        const auto s = secuencia.match(pagina);
        if (s.hasMatch()) paginas[s.captured(1).toInt()] += pagina;
    }
    ASSERT_EQ(paginas.size(), guardadas.size());
    for (const Guardada& g : guardadas) {
        SCOPED_TRACE(g.liquidacion->nombre);
        const QString& texto = paginas[g.secuencia];
        EXPECT_TRUE(texto.contains(QStringLiteral("NIF: ") + kNif));
        static const QRegularExpression periodo(
            QStringLiteral("Ejercicio: 2007\\s+Periodo: 1er TRIMESTRE\\s"));
        EXPECT_TRUE(periodo.match(texto).hasMatch());
        for (const CampoCasilla& c : campos) {
            if (!g.memoria.count(c.casilla)) continue;
            const QString valor = g.memoria.at(c.casilla);
            const QString impreso = c.decimales < 0 ? trimBlanks(valor)
                                                    : FuncConversionYColecciones::strCurrencyMEM_PAN(
                                                          Currency::fromPlainText(valor), true,
                                                          static_cast<std::int16_t>(c.decimales), true);
            const QRegularExpression casilla(QStringLiteral("\\[%1\\]\\s+%2(\\s|$)")
                                                 .arg(c.casilla, 3, 10, QLatin1Char('0'))
                                                 .arg(QRegularExpression::escape(impreso)));
            EXPECT_TRUE(casilla.match(texto).hasMatch())
                << "box " << c.casilla << " " << impreso.toStdString() << "\n"
                << texto.toStdString();
        }
    }
}
