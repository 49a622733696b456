// The print module's data file: the block of each return, record by record.
#include "EntornoPresentacion.h"

#include "filing/ClsPresentacion.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The file's lines: every line ends in CR LF, and no CR or LF stands alone.
std::vector<QByteArray> lineas(const QByteArray& bytes) {
    std::vector<QByteArray> r;
    QList<QByteArray> partes = bytes.split('\n');
    EXPECT_TRUE(partes.back().isEmpty()); // the last line ends too
    partes.removeLast();
    for (const QByteArray& l : partes) {
        EXPECT_TRUE(l.endsWith('\r'));
        r.push_back(l.chopped(1));
        EXPECT_FALSE(r.back().contains('\r'));
    }
    return r;
}

QStringList tipos(const GestorFicherosBD& f, const std::vector<QByteArray>& ls) {
    QStringList t;
    for (const QByteArray& l : ls)
        t << f.leerLinea(l).strTipo;
    return t;
}

struct Datos : ::testing::Test {
    EntornoPresentacion e;
    ClsPresentacion p;
    bool crear(DataSet& d, const QString& destino = QStringLiteral("P")) {
        p.FijarModeloPresentacion(
            e.globales->objGestorObjetos
                ->vntValor("DECLARACION", "MODELO", *d.object(QStringLiteral("DECLARACION")))
                .toText());
        return p.booCrearFichero(d, e.fichero(), destino);
    }
    std::vector<QByteArray> leidas() { return lineas(e.contenido()); }
    // The box lines of the file: box -> (record type, fields as read).
    std::vector<GestorFicherosBD::LineaLeida> casillas() {
        std::vector<GestorFicherosBD::LineaLeida> r;
        for (const QByteArray& l : leidas()) {
            auto leida = e.ficheros->leerLinea(l);
            if (leida.strTipo.startsWith(QLatin1String("P00"))) r.push_back(leida);
        }
        return r;
    }
};

} // namespace

TEST_F(Datos, ElBloqueDeUnaDeclaracion300CasaLineaALineaConElFormato) {
    auto d = e.declaracion("300");
    e.poner(*d, "DECLARANTE", "TFNO", Value("944000000"));
    e.poner(*d, "DECLARANTE", "ACT_CL", Value(" 1"));
    e.poner(*d, "DECLARANTE", "ACT_EPI", Value("6521 "));
    e.poner(*d, "DECLARACION", "RG_BI16", Value(Currency::fromPlainText("1000")));
    e.poner(*d, "DECLARACION", "RG_CT16", Value(Currency::fromPlainText("160")));
    e.poner(*d, "DEC_300", "RESULTADO", Value(Currency::fromPlainText("-7.5")));
    ASSERT_TRUE(crear(*d));
    const QByteArray bytes = e.contenido();
    EXPECT_TRUE(bytes.contains("IB\xC1\xD1"
                               "EZ MU\xD1OZ")); // Windows-1252, one byte a character
    const auto ls = lineas(bytes);
    for (const QByteArray& l : ls) {
        const auto leida = e.ficheros->leerLinea(l);
        EXPECT_TRUE(leida.booValida()) << l.constData();
        EXPECT_EQ(l.size(), e.ficheros->intLongitudRegistro(leida.strTipo)) << l.constData();
    }
    // No bank account without a payment: no R03. Boxes of DECLARACION, then of the model.
    EXPECT_EQ(tipos(*e.ficheros, ls),
              QStringList({"R01", "R02", "R04", "R05", "R06", "P00IM", "P00IM", "P00IM"}));
    const auto r06 = e.ficheros->leerLinea(ls[4]);
    EXPECT_EQ(r06.campo("ACT_EPI")->strEscrito, "16521  "); // outer blanks gone, the inner one kept
    const auto r01 = e.ficheros->leerLinea(ls[0]);
    EXPECT_EQ(r01.campo("NIF")->strTexto, "12345678Z");
    EXPECT_EQ(r01.campo("EJERCICIO")->numero, 2007);
    EXPECT_EQ(r01.campo("MODELO")->strTexto, "300");
    EXPECT_EQ(ls[7], "P00IM037-000000000000750");
}

TEST_F(Datos, CadaCasillaGuardadaLlegaAlFicheroConSuValorYSuSigno) {
    // Every amount box of the return, with values of both signs and sizes.
    auto d = e.declaracion("300");
    const GestorObjetos& o = *e.globales->objGestorObjetos;
    std::map<int, Currency> esperado;
    int i = 0;
    for (const QString objeto : {"DECLARACION", "DEC_300"}) {
        const int offset = objeto == "DEC_300" ? 1000 : 0;
        for (const QString& campo : o.lstNombresCampos(objeto)) {
            if (o.lngCasillaCampo(objeto, campo) - offset < 1 || o.strTipoCampo(objeto, campo) != "IMPORTE")
                continue;
            ++i;
            const Currency v =
                Currency::fromPlainText(QString::number(i % 3 == 0 ? -i * 1234.56 : i * 98765.43, 'f', 2));
            e.poner(*d, objeto, campo, Value(v));
            esperado[o.lngCasillaCampo(objeto, campo) - offset] = v;
        }
    }
    ASSERT_GT(esperado.size(), 30u);
    ASSERT_TRUE(crear(*d));
    std::map<int, Currency> leido;
    for (const auto& l : casillas()) {
        ASSERT_EQ(l.strTipo, "P00IM");
        const qint64 centimos = *l.campo("IMPORTE")->numero * (l.campo("SIGNO")->strTexto == "-" ? -1 : 1);
        leido[static_cast<int>(*l.campo("CASILLA")->numero)] = Currency::fromTicks(centimos * 100);
    }
    EXPECT_EQ(leido, esperado);
}

TEST_F(Datos, CadaClaseDeCasillaDaSuRegistro) {
    struct Caso {
        const char* campo;
        Value valor;
        const char* linea; // "" for no record
    };
    const Caso casos[] = {
        {"PRUEBA_TEXTO", Value("  con blancos"), "P00TX050  con blancos"},
        {"PRUEBA_TEXTO", Value("   "), ""},
        {"PRUEBA_ENTERO", Value(-12), "P00N0051-000000000000012"},
        {"PRUEBA_ENTERO", Value(0), ""},
        // Signed with three decimals: the sign is kept.
        {"PRUEBA_REAL3", Value(Currency::fromPlainText("-0.125")), "P00P3052-000.125"},
        {"PRUEBA_REAL3", Value(Currency::fromPlainText("12.5")), "P00P30520012.500"},
        {"PRUEBA_REAL1", Value(Currency::fromPlainText("3.5")), ""},
        // A percentage without decimals keeps its digits.
        {"PRUEBA_PORC0", Value(Currency::fromPlainText("21")), "P00P30540021.000"},
        {"PRUEBA_PORC3", Value(Currency::fromPlainText("-5.5")), "P00P3055-005.500"},
        {"PRUEBA_SIN", Value(Currency::fromPlainText("5")), ""},
        {"RESULTADO", Value(Currency::fromPlainText("0.5")), "P00IM037+000000000000050"},
        {"SIN_ACTIVIDAD", Value("X"), "P00MR038X    "},
    };
    for (const Caso& c : casos) {
        QFile::remove(e.fichero());
        auto d = e.declaracion("300");
        e.poner(*d, "DEC_300", QLatin1String(c.campo), c.valor);
        ASSERT_TRUE(crear(*d)) << c.campo;
        QStringList cs;
        for (const QByteArray& l : leidas())
            if (l.startsWith("P00")) cs << QString::fromLatin1(l);
        const QString esperada = QString::fromLatin1(c.linea);
        if (esperada.isEmpty()) {
            EXPECT_TRUE(cs.isEmpty()) << c.campo;
            continue;
        }
        ASSERT_EQ(cs.size(), 1) << c.campo;
        EXPECT_EQ(cs[0].left(esperada.size()), esperada) << c.campo;
        EXPECT_TRUE(cs[0].mid(esperada.size()).trimmed().isEmpty()) << c.campo;
    }
}
